/*
 * Tests whether a server takes a TCP connection by turning each hop into socket addresses and
 * trying them one after the other. Each try opens its own non-blocking socket, waits for the
 * handshake with poll and closes the socket again. The first success ends the whole search, and
 * failures of any kind simply count as not reachable.
 */
#include "lib/erreichbarkeit.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zeltir {
namespace {

// Copies the bytes, so the result does not depend on the caller's structure or the resolver's
// list. `laenge` must not exceed sizeof(sockaddr_storage).
Socketadresse einpacken(const void* adresse, socklen_t laenge) {
  Socketadresse s;
  std::memcpy(&s.speicher, adresse, laenge);
  s.laenge = laenge;
  return s;
}

Socketadresse ipv4(const in_addr& a, std::uint16_t port) {
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_port = htons(port);
  sin.sin_addr = a;
  return einpacken(&sin, sizeof sin);
}

Socketadresse ipv6(const in6_addr& a, std::uint16_t port) {
  sockaddr_in6 sin6{};
  sin6.sin6_family = AF_INET6;
  sin6.sin6_port = htons(port);
  sin6.sin6_addr = a;
  return einpacken(&sin6, sizeof sin6);
}

std::vector<Socketadresse> aufloesen(const std::string& name, std::uint16_t port) {
  addrinfo hinweise{};
  hinweise.ai_family = AF_UNSPEC;
  hinweise.ai_socktype = SOCK_STREAM;
  // The port is passed as digits, so no service name has to be looked up.
  hinweise.ai_flags = AI_NUMERICSERV;
  addrinfo* liste = nullptr;
  if (::getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hinweise, &liste) != 0) return {};
  std::vector<Socketadresse> ergebnis;
  for (const addrinfo* a = liste; a != nullptr; a = a->ai_next) {
    if (a->ai_addrlen <= sizeof(sockaddr_storage)) ergebnis.push_back(einpacken(a->ai_addr, a->ai_addrlen));
  }
  ::freeaddrinfo(liste);
  return ergebnis;
}

// Waits until the non-blocking connect on `fd` ends, at most until `frist`.
bool verbunden_bis(int fd, std::chrono::steady_clock::time_point frist) {
  for (;;) {
    // Rounded up, so that 0.4 ms left still waits 1 ms instead of ending before the deadline.
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
    if (rest.count() <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    const int n = ::poll(&p, 1, static_cast<int>(rest.count()));
    // A signal cut the wait short; the next round computes the rest anew, so interruptions do not
    // extend the deadline.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    int fehler = 0;
    socklen_t laenge = sizeof fehler;
    // A failed connect also wakes poll, so only SO_ERROR tells success (0) from refusal.
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &fehler, &laenge) == 0 && fehler == 0;
  }
}

bool verbindet(const Socketadresse& ziel, std::chrono::milliseconds zeitlimit) {
  const auto frist = std::chrono::steady_clock::now() + zeitlimit;
  const int fd = ::socket(ziel.speicher.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&ziel.speicher), ziel.laenge) == 0;
  // After EINTR the connect goes on in the background, so it is awaited just like EINPROGRESS.
  if (!ok && (errno == EINPROGRESS || errno == EINTR)) ok = verbunden_bis(fd, frist);
  ::close(fd);
  return ok;
}

}  // namespace

std::vector<Socketadresse> adressen(const shell::Hop& hop) {
  // A NUL inside the name would cut it short at c_str(), and a different host would be asked.
  if (hop.host.empty() || hop.host.find('\0') != std::string::npos) return {};
  const std::string name = hop.bare_host();
  if (hop.ipv6_literal()) {
    in6_addr a6{};
    if (::inet_pton(AF_INET6, name.c_str(), &a6) == 1) return {ipv6(a6, hop.port)};
    return {};
  }
  in_addr a4{};
  if (::inet_pton(AF_INET, name.c_str(), &a4) == 1) return {ipv4(a4, hop.port)};
  return aufloesen(name, hop.port);
}

bool erreichbar(std::span<const Socketadresse> ziele, std::chrono::milliseconds zeitlimit) {
  for (const Socketadresse& ziel : ziele) {
    if (verbindet(ziel, zeitlimit)) return true;
  }
  return false;
}

bool portal_erreichbar(shell::Application& app, const regeln::Portal& portal, std::chrono::milliseconds zeitlimit) {
  // The limit applies to the hop search and again to each address, so the total can be several
  // times `zeitlimit`.
  for (const shell::Hop& hop : app.first_hops(portal.start_url(), zeitlimit)) {
    if (erreichbar(adressen(hop), zeitlimit)) return true;
  }
  return false;
}

}  // namespace zeltir
