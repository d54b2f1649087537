/*
 * Checks how a host and port become socket addresses, and whether one of a list of addresses
 * accepts a connection within a time limit. Local sockets play the other side: one listens, one is
 * bound without listening and so refuses, and one lets the attempt run into the limit. The last
 * test adds the way through the proxy settings, which a fake application supplies.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <chrono>
#include <string>
#include <vector>

#include "lib/erreichbarkeit.hpp"
#include "sockets.hpp"
#include "support/fake_shell.hpp"

namespace {

using std::chrono::milliseconds;
using sockets_test::Gebunden;
using sockets_test::Lauscher;
using sockets_test::Stumm;

// Timeout cases wait this long in full, so it is kept short; a local listener answers well within
// it.
constexpr milliseconds kZeitlimit{300};

// Writes address and port as text, so that lists can be compared with literals and a failure can
// be read. IPv6 goes in brackets to keep the port apart. The port is stored in network byte order,
// hence ntohs.
std::string text_von(const zeltir::Socketadresse& a) {
  char puffer[INET6_ADDRSTRLEN] = {};
  if (a.speicher.ss_family == AF_INET) {
    const auto* sin = reinterpret_cast<const sockaddr_in*>(&a.speicher);
    ::inet_ntop(AF_INET, &sin->sin_addr, puffer, sizeof puffer);
    return std::string(puffer) + " " + std::to_string(ntohs(sin->sin_port));
  }
  const auto* sin6 = reinterpret_cast<const sockaddr_in6*>(&a.speicher);
  ::inet_ntop(AF_INET6, &sin6->sin6_addr, puffer, sizeof puffer);
  return "[" + std::string(puffer) + "] " + std::to_string(ntohs(sin6->sin6_port));
}

std::vector<std::string> texte(const std::vector<zeltir::Socketadresse>& liste) {
  std::vector<std::string> ergebnis;
  for (const auto& a : liste) ergebnis.push_back(text_von(a));
  return ergebnis;
}

struct LiteralFall {
  const char* host;
  std::vector<std::string> erwartet;
};

// IPv6 literals come in brackets, as in a URL, and the brackets are taken off. "[]" and
// "[kein-ipv6]" give an empty list rather than an error.
TEST(Erreichbarkeit, AdressliteraleWerdenDirektGenommen) {
  const LiteralFall faelle[] = {
      {"127.0.0.1", {"127.0.0.1 8443"}},
      {"192.0.2.7", {"192.0.2.7 8443"}},
      {"[::1]", {"[::1] 8443"}},
      {"[2001:db8::5]", {"[2001:db8::5] 8443"}},
      {"", {}},
      {"[]", {}},
      {"[kein-ipv6]", {}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(texte(zeltir::adressen({f.host, 8443})), f.erwartet) << f.host;
  }
}

TEST(Erreichbarkeit, HostnamenGehenAnDenResolver) {
  const auto liste = texte(zeltir::adressen({"localhost", 80}));
  // The loop below would pass on an empty list, so this is checked first. Which of the two
  // loopback addresses come back depends on the machine.
  EXPECT_FALSE(liste.empty());
  for (const auto& a : liste) EXPECT_TRUE(a == "127.0.0.1 80" || a == "[::1] 80") << a;
}

TEST(Erreichbarkeit, EinLauscherIstErreichbar) {
  for (int familie : {AF_INET, AF_INET6}) {
    const Lauscher lauscher(familie);
    const zeltir::Socketadresse a = lauscher.adresse();
    EXPECT_TRUE(zeltir::erreichbar({&a, 1}, kZeitlimit)) << familie;
  }
}

TEST(Erreichbarkeit, AbgewiesenZeitUeberschrittenOderOhneAdresseIstUnerreichbar) {
  const Gebunden ohne_listen;  // bound but not listening: refused
  const Stumm stumm;
  const auto refused = ohne_listen.adresse();
  const auto timeout = stumm.adresse();
  EXPECT_FALSE(zeltir::erreichbar({&refused, 1}, kZeitlimit));
  EXPECT_FALSE(zeltir::erreichbar({}, kZeitlimit));

  const auto beginn = std::chrono::steady_clock::now();
  EXPECT_FALSE(zeltir::erreichbar({&timeout, 1}, kZeitlimit));
  // Shows that the attempt failed by running out of time and not by an early refusal.
  EXPECT_GE(std::chrono::steady_clock::now() - beginn, kZeitlimit);
}

// Taken in turn, the silent address uses up the whole 300 ms. The limit therefore has to apply to
// one address at a time, or no time would be left for the listener.
TEST(Erreichbarkeit, SpaetereAdressenWerdenVersuchtWennFruehereScheitern) {
  const Gebunden verweigert(AF_INET6);
  const Stumm stumm;
  const Lauscher lauscher(AF_INET);
  const std::vector<zeltir::Socketadresse> liste = {verweigert.adresse(), stumm.adresse(), lauscher.adresse()};
  EXPECT_TRUE(zeltir::erreichbar(liste, kZeitlimit));
}

// Had the silent address been tried as well, the check would have taken the full 30 seconds and
// missed the bound below.
TEST(Erreichbarkeit, DerErsteErfolgBeendetDiePruefung) {
  const Lauscher lauscher;
  const Stumm stumm;
  const std::vector<zeltir::Socketadresse> liste = {lauscher.adresse(), stumm.adresse()};
  const auto beginn = std::chrono::steady_clock::now();
  EXPECT_TRUE(zeltir::erreichbar(liste, std::chrono::seconds(30)));
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(30));
}

// The portal's check goes where the system's proxy settings send the web
// view: the portal on a refusing port is reachable through a proxy that
// listens, and the portal that listens is not through a proxy that refuses.
TEST(Erreichbarkeit, DasPortalWirdAufDemWegDesWebViewsGeprueft) {
  const Lauscher offen;
  const std::uint16_t zu = sockets_test::geschlossener_port();
  const std::string offen_uri = "http://127.0.0.1:" + std::to_string(offen.port());
  const std::string zu_uri = "http://127.0.0.1:" + std::to_string(zu);
  struct Fall {
    std::uint16_t portalport;
    std::vector<std::string> proxies;
    bool erreichbar;
  };
  const Fall faelle[] = {
      {offen.port(), {"direct://"}, true},
      {zu, {"direct://"}, false},
      {zu, {offen_uri}, true},
      {offen.port(), {zu_uri}, false},
      {offen.port(), {zu_uri, "direct://"}, true},  // the next one after a dead proxy
      {offen.port(), {}, false},                    // settings that cannot tell (a failed PAC script)
      {offen.port(), {"ftp://127.0.0.1:21"}, false},
  };
  for (const Fall& f : faelle) {
    fake_shell::FakeApplication app;
    app.set_proxies(f.proxies);
    const regeln::Portal portal{"http", "127.0.0.1", f.portalport};
    EXPECT_EQ(zeltir::portal_erreichbar(app, portal, kZeitlimit), f.erreichbar)
        << f.portalport << " " << (f.proxies.empty() ? "-" : f.proxies.front());
    // The settings get no longer than one connection: a hanging proxy
    // script must not hold the check past the watchdog's limit.
    EXPECT_EQ(app.last_hop_limit(), kZeitlimit);
  }
}

}  // namespace
