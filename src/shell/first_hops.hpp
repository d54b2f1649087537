// Where a connection to an address goes first: to the address's own server,
// or to a proxy. The system's proxy settings name the proxies as URIs, in the
// order the web view tries them; this turns them into hosts and ports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "url/url.hpp"

namespace shell {

struct Hop {
  std::string host;  // as the URL parser writes it: an IPv6 literal in brackets
  std::uint16_t port = 0;

  // True when `host` is an IPv6 literal.
  bool ipv6_literal() const;
  // The host as resolvers and address parsers take it: without the brackets.
  std::string bare_host() const;

  friend bool operator==(const Hop&, const Hop&) = default;
};

// The hops for `address` from the proxy URIs the system's resolver gave for
// it: "direct://" is the address's own host and port, "http://h:p",
// "https://…", "socks://…", "socks4://…", "socks4a://…" and "socks5://…" are
// that proxy's host and port (without a port: the scheme's usual one).
// Anything else, or a URI without a host, names no hop; none at all means the
// address cannot be reached the way the web view would try it.
std::vector<Hop> first_hops(const url::Url& address, const std::vector<std::string>& proxies);

}  // namespace shell
