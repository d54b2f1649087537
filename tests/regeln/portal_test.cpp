#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regeln/portal.hpp"
#include "support/test_url.hpp"

namespace {

const regeln::Portal kPortal{"https", "portal.zeltir.example", 443};

struct IstFall {
  regeln::Portal portal;
  std::string url;
  bool erwartet;
};

void pruefe(const std::vector<IstFall>& faelle) {
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.portal.schema + " " + fall.portal.host + " " + std::to_string(fall.portal.port) + " / " +
                 fall.url);
    EXPECT_EQ(fall.portal.ist(zeltir::test::url(fall.url)), fall.erwartet);
  }
}

TEST(PortalIst, JedeSeiteDesPortalsGehoertDazu) {
  pruefe({
      {kPortal, "https://portal.zeltir.example/", true},
      {kPortal, "https://portal.zeltir.example/any/path?q=1#frag", true},
      {kPortal, "https://portal.zeltir.example:443/x", true},
      {kPortal, "https://PORTAL.Zeltir.Example/", true},
      {kPortal, "https://:@portal.zeltir.example/", true},
  });
}

TEST(PortalIst, AndereAdressenGehoerenNichtDazu) {
  pruefe({
      {kPortal, "https://portal.zeltir.example:8443/", false},
      {kPortal, "http://portal.zeltir.example/", false},
      {kPortal, "wss://portal.zeltir.example/", false},
      {kPortal, "https://sub.portal.zeltir.example/", false},
      {kPortal, "https://portal.zeltir.example./", false},
      {kPortal, "https://portal.zeltir.example.evil.example/", false},
      {kPortal, "https://evil.example/portal.zeltir.example/", false},
      {kPortal, "blob:https://portal.zeltir.example/1234", false},
      {kPortal, "mailto:kunde@portal.zeltir.example", false},
  });
}

TEST(PortalIst, ZugangsdatenInDerUrlSchliessenAus) {
  pruefe({
      {kPortal, "https://kunde@portal.zeltir.example/", false},
      {kPortal, "https://:geheim@portal.zeltir.example/", false},
      {kPortal, "https://kunde:geheim@portal.zeltir.example/", false},
  });
}

TEST(PortalIst, VergleichtDenEffektivenPort) {
  const regeln::Portal tls8443{"https", "portal.zeltir.example", 8443};
  const regeln::Portal http443{"http", "portal.zeltir.example", 443};
  const regeln::Portal wss443{"wss", "portal.zeltir.example", 443};
  const regeln::Portal ohne_standardport{"foo", "h", 80};
  pruefe({
      {tls8443, "https://portal.zeltir.example:8443/", true},
      {tls8443, "https://portal.zeltir.example/", false},
      {http443, "http://portal.zeltir.example:443/", true},
      {http443, "http://portal.zeltir.example/", false},
      {http443, "https://portal.zeltir.example/", false},
      {wss443, "wss://portal.zeltir.example/", true},
      {wss443, "wss://portal.zeltir.example:443/", true},
      {ohne_standardport, "foo://h:80/", true},
      {ohne_standardport, "foo://h/", false},
  });
}

TEST(PortalIst, HostVergleichNachDerKanonischenForm) {
  const regeln::Portal gross{"https", "PORTAL.ZELTIR.EXAMPLE", 443};
  const regeln::Portal ipv4{"http", "127.0.0.1", 8765};
  const regeln::Portal ipv6{"http", "[::1]", 8080};
  pruefe({
      {gross, "https://PORTAL.ZELTIR.EXAMPLE/", false},
      {ipv4, "http://127.0.0.1:8765/", true},
      {ipv4, "http://0x7f.1:8765/", true},
      {ipv6, "http://[0:0::1]:8080/", true},
  });
}

struct StartFall {
  regeln::Portal portal;
  std::string erwartet;
};

TEST(PortalStartUrl, SchreibtDenPortNurWennNoetig) {
  const std::vector<StartFall> faelle = {
      {kPortal, "https://portal.zeltir.example/"},
      {{"https", "portal.zeltir.example", 8443}, "https://portal.zeltir.example:8443/"},
      {{"http", "portal.zeltir.example", 443}, "http://portal.zeltir.example:443/"},
      {{"http", "portal.zeltir.example", 80}, "http://portal.zeltir.example/"},
      {{"ws", "portal.zeltir.example", 443}, "ws://portal.zeltir.example:443/"},
      // The port is written, and the parser drops it as the scheme's default.
      {{"wss", "portal.zeltir.example", 443}, "wss://portal.zeltir.example/"},
      {{"ftp", "portal.zeltir.example", 21}, "ftp://portal.zeltir.example/"},
      {{"HTTPS", "portal.zeltir.example", 443}, "https://portal.zeltir.example/"},
      {{"foo", "h", 80}, "foo://h:80/"},
      {{"https", "PORTAL.ZELTIR.EXAMPLE", 443}, "https://portal.zeltir.example/"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.erwartet);
    EXPECT_EQ(fall.portal.start_url().href(), fall.erwartet);
  }
}

TEST(PortalStartUrl, StartUrlGehoertZumPortal) {
  for (const regeln::Portal& portal : {kPortal, regeln::Portal{"http", "127.0.0.1", 8765},
                                       regeln::Portal{"wss", "portal.zeltir.example", 443}}) {
    EXPECT_TRUE(portal.ist(portal.start_url())) << portal.start_url().href();
  }
}

TEST(PortalStartUrlDeathTest, UnbildbareAdresseBeendetDenProzess) {
  for (const regeln::Portal& portal : {regeln::Portal{"https", "", 443}, regeln::Portal{"https", "a b", 443},
                                       regeln::Portal{"", "portal.zeltir.example", 443}}) {
    EXPECT_DEATH((void)portal.start_url(), "^Portal-Adresse: .+\n$") << portal.host;
  }
}

}  // namespace
