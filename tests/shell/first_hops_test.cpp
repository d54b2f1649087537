/*
 * Runs a table of page addresses and proxy URIs through `first_hops` and compares the hosts and
 * ports that come back, order included. A direct entry yields the host and port of the page's own
 * address, a proxy entry those of the proxy, and an entry that cannot be used drops out without
 * spoiling the ones after it.
 */
#include "shell/first_hops.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_url.hpp"

namespace {

using shell::Hop;

struct Case {
  const char* address;
  std::vector<std::string> proxies;
  std::vector<Hop> hops;
};

TEST(FirstHops, FromTheResolversProxyUris) {
  // Without a port in the URI the scheme supplies it: 80 for http, 443 for https, 1080 for socks.
  // IPv6 hosts keep their brackets.
  const Case cases[] = {
      {"https://portal.example/", {"direct://"}, {{"portal.example", 443}}},
      {"http://portal.example:8080/", {"direct://"}, {{"portal.example", 8080}}},
      {"https://[2001:db8::1]:8443/", {"direct://"}, {{"[2001:db8::1]", 8443}}},
      {"https://portal.example/", {"http://proxy.firma:3128"}, {{"proxy.firma", 3128}}},
      {"https://portal.example/", {"http://proxy.firma"}, {{"proxy.firma", 80}}},
      {"https://portal.example/", {"https://proxy.firma"}, {{"proxy.firma", 443}}},
      {"https://portal.example/", {"socks5://[::1]:1081"}, {{"[::1]", 1081}}},
      {"https://portal.example/", {"socks://10.0.0.1"}, {{"10.0.0.1", 1080}}},
      // In the resolver's order, a direct connection after the proxy included.
      {"https://portal.example/",
       {"http://a.firma:3128", "socks4a://b.firma:1080", "direct://"},
       {{"a.firma", 3128}, {"b.firma", 1080}, {"portal.example", 443}}},
      // What names no host and port is no hop; nothing left is unreachable.
      {"https://portal.example/", {"ftp://proxy.firma:21"}, {}},
      {"https://portal.example/", {"http://"}, {}},
      {"https://portal.example/", {"kein proxy"}, {}},
      {"https://portal.example/", {"kein proxy", "http://c.firma:8080"}, {{"c.firma", 8080}}},
      {"https://portal.example/", {}, {}},
  };
  for (const Case& c : cases) {
    // Several rows share an address, so the failure text adds the number of proxies.
    EXPECT_EQ(shell::first_hops(zeltir::test::url(c.address), c.proxies), c.hops) << c.address << " " << c.proxies.size();
  }
}

}  // namespace
