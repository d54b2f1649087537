// Whether the portal's server accepts a TCP connection: one bare handshake per
// address, nothing sent, to the first hop the web view would take. Blocking;
// used by the load watchdog's threads (the offline page's return asks the
// shell's asynchronous check, Application::check_reachable, with the same rule).
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/first_hops.hpp"

namespace zeltir {

struct Socketadresse {
  sockaddr_storage speicher{};
  socklen_t laenge = 0;
};

// The addresses of a hop. Literals are taken directly, any other name goes
// to the system resolver, which may block for as long as it likes. Nothing
// when the name cannot be resolved.
std::vector<Socketadresse> adressen(const shell::Hop& hop);

// True when one of `ziele`, tried in order with `zeitlimit` each, accepts a
// connection; the first one that does is closed at once.
bool erreichbar(std::span<const Socketadresse> ziele, std::chrono::milliseconds zeitlimit);

// True when the portal accepts a connection the way the web view makes it:
// the system's proxy settings name, for its start address, the proxies to
// try in order or the portal's own server, and one of those accepts one
// (`zeitlimit` per address). Settings that name nothing within `zeitlimit`
// (a PAC script that fails, or hangs) make the portal unreachable.
bool portal_erreichbar(shell::Application& app, const regeln::Portal& portal, std::chrono::milliseconds zeitlimit);

}  // namespace zeltir
