/*
 * Turns each proxy URI into a host and port through hop_of, dropping those that give none, so the
 * result keeps the order of `proxies` but may be shorter or empty.
 */
#include "shell/first_hops.hpp"

#include <optional>
#include <string_view>

namespace shell {
namespace {

// The usual port of a proxy scheme, nothing for a scheme that is no proxy's.
std::optional<std::uint16_t> proxy_port(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  if (scheme == "socks" || scheme == "socks4" || scheme == "socks4a" || scheme == "socks5") return 1080;
  return std::nullopt;
}

std::optional<Hop> hop_of(const url::Url& address, const std::string& proxy) {
  if (proxy == "direct://") {
    // The address's own port wins over its scheme's default; with neither there is no hop.
    const auto port = address.explicit_port() ? address.explicit_port() : url::Url::default_port(address.scheme());
    if (!port || address.hostname().empty()) return std::nullopt;
    return Hop{std::string(address.hostname()), *port};
  }
  const auto parsed = url::parse_optional(proxy);
  if (!parsed || parsed->hostname().empty()) return std::nullopt;
  const auto usual = proxy_port(parsed->scheme());
  if (!usual) return std::nullopt;
  return Hop{std::string(parsed->hostname()), parsed->explicit_port().value_or(*usual)};
}

}  // namespace

// The size test comes first, as front() and back() are undefined on an empty string.
bool Hop::ipv6_literal() const { return host.size() >= 2 && host.front() == '[' && host.back() == ']'; }

// "[::1]" has 5 characters, so substr(1, 3) leaves "::1".
std::string Hop::bare_host() const { return ipv6_literal() ? host.substr(1, host.size() - 2) : host; }

std::vector<Hop> first_hops(const url::Url& address, const std::vector<std::string>& proxies) {
  std::vector<Hop> hops;
  for (const std::string& proxy : proxies) {
    if (auto hop = hop_of(address, proxy)) hops.push_back(*std::move(hop));
  }
  return hops;
}

}  // namespace shell
