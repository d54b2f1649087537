// Loopback endpoints for the reachability tests: one that accepts, one that
// refuses, one that never answers. Nothing here leaves the machine.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/erreichbarkeit.hpp"

namespace sockets_test {

inline void pruefen(bool ok, const char* was) {
  if (!ok) throw std::runtime_error(std::string("loopback socket: ") + was);
}

// A socket bound to port 0 of 127.0.0.1 or ::1; closed with the object.
class Gebunden {
 public:
  explicit Gebunden(int familie = AF_INET) : familie_(familie) {
    fd_ = ::socket(familie, SOCK_STREAM | SOCK_CLOEXEC, 0);
    pruefen(fd_ >= 0, "socket");
    sockaddr_storage a{};
    socklen_t laenge = 0;
    if (familie == AF_INET) {
      auto* sin = reinterpret_cast<sockaddr_in*>(&a);
      sin->sin_family = AF_INET;
      sin->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      laenge = sizeof(sockaddr_in);
    } else {
      auto* sin6 = reinterpret_cast<sockaddr_in6*>(&a);
      sin6->sin6_family = AF_INET6;
      sin6->sin6_addr = in6addr_loopback;
      laenge = sizeof(sockaddr_in6);
    }
    pruefen(::bind(fd_, reinterpret_cast<sockaddr*>(&a), laenge) == 0, "bind");
    pruefen(::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &laenge) == 0, "getsockname");
    port_ = ntohs(familie == AF_INET ? reinterpret_cast<sockaddr_in*>(&a)->sin_port
                                     : reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
  }
  Gebunden(const Gebunden&) = delete;
  Gebunden& operator=(const Gebunden&) = delete;
  ~Gebunden() { ::close(fd_); }

  int fd() const { return fd_; }
  std::uint16_t port() const { return port_; }
  // This endpoint as the watchdog's resolver would give it.
  zeltir::Socketadresse adresse() const {
    return zeltir::adressen({familie_ == AF_INET ? "127.0.0.1" : "[::1]", port_}).at(0);
  }

 private:
  int familie_;
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

// Accepts connections (the kernel completes them; nobody reads).
class Lauscher : public Gebunden {
 public:
  explicit Lauscher(int familie = AF_INET) : Gebunden(familie) { pruefen(::listen(fd(), SOMAXCONN) == 0, "listen"); }
};

// A port of 127.0.0.1 where nothing listens: connections are refused.
inline std::uint16_t geschlossener_port() { return Gebunden(AF_INET).port(); }

// A listener whose backlog is full, so a further handshake is never answered
// and a connection attempt runs into its timeout.
class Stumm : public Gebunden {
 public:
  Stumm() {
    pruefen(::listen(fd(), 0) == 0, "listen");
    for (int i = 0; i < 16; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      pruefen(fd >= 0, "socket");
      fuellung_.push_back(fd);
      const zeltir::Socketadresse a = adresse();
      (void)::connect(fd, reinterpret_cast<const sockaddr*>(&a.speicher), a.laenge);
      if (!zeltir::erreichbar({&a, 1}, std::chrono::milliseconds(200))) return;
    }
    throw std::runtime_error("loopback socket: backlog never filled");
  }
  ~Stumm() {
    for (int fd : fuellung_) ::close(fd);
  }

 private:
  std::vector<int> fuellung_;
};

}  // namespace sockets_test
