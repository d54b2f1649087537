// Whether the portal's server accepts a TCP connection: one bare handshake per
// address, nothing sent. Blocking; used by the load watchdog's own thread.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zeltir {

struct Socketadresse {
  sockaddr_storage speicher{};
  socklen_t laenge = 0;
};

// The addresses of `host` (as the URL parser writes it: an IPv6 literal in
// brackets) at `port`. Literals are taken directly, any other name goes to the
// system resolver, which may block for as long as it likes. Nothing when the
// name cannot be resolved.
std::vector<Socketadresse> adressen(std::string_view host, std::uint16_t port);

// True when one of `ziele`, tried in order with `zeitlimit` each, accepts a
// connection; the first one that does is closed at once.
bool erreichbar(std::span<const Socketadresse> ziele, std::chrono::milliseconds zeitlimit);

}  // namespace zeltir
