#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regeln/entscheidung.hpp"
#include "support/test_url.hpp"

namespace {

using regeln::Entscheidung;

const regeln::Portal kPortal{"https", "portal.zeltir.example", 443};

struct Fall {
  std::string url;
  Entscheidung erwartet;
};

void pruefe(const regeln::Portal& portal, const std::vector<Fall>& faelle) {
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.url);
    EXPECT_EQ(regeln::entscheide(zeltir::test::url(fall.url), portal), fall.erwartet);
  }
}

TEST(Entscheide, PortalBleibtImFenster) {
  pruefe(kPortal, {
                      {"https://portal.zeltir.example/kunden?x=1#y", Entscheidung::Intern},
                      {"https://portal.zeltir.example:443/", Entscheidung::Intern},
                  });
}

TEST(Entscheide, WebMailUndTelefonGehenNachAussen) {
  pruefe(kPortal, {
                      {"https://portal.zeltir.example:8443/", Entscheidung::Extern},
                      {"http://portal.zeltir.example/", Entscheidung::Extern},
                      {"https://kunde@portal.zeltir.example/", Entscheidung::Extern},
                      {"https://other.example/", Entscheidung::Extern},
                      {"http://portal.zeltir.example.evil.example/", Entscheidung::Extern},
                      {"mailto:hilfe@portal.zeltir.example", Entscheidung::Extern},
                      {"tel:+49301234567", Entscheidung::Extern},
                  });
}

TEST(Entscheide, EigeneSeitenNurAufLocalhostOhnePort) {
  pruefe(kPortal, {
                      {"hubapp://localhost/offline.html", Entscheidung::Intern},
                      {"hubapp://localhost/", Entscheidung::Intern},
                      {"hubapp://localhost:8080/offline.html", Entscheidung::Verweigert},
                      {"hubapp://localhost:0/", Entscheidung::Verweigert},
                      {"hubapp://LOCALHOST/offline.html", Entscheidung::Verweigert},
                      {"hubapp://other/offline.html", Entscheidung::Verweigert},
                      {"hubapp:/offline.html", Entscheidung::Verweigert},
                      {"hubapp:offline", Entscheidung::Verweigert},
                      {"hubapp://kunde@localhost/", Entscheidung::Intern},
                  });
}

TEST(Entscheide, NurGenauAboutBlank) {
  pruefe(kPortal, {
                      {"about:blank", Entscheidung::Intern},
                      {"ABOUT:blank", Entscheidung::Intern},
                      {"about:blank#top", Entscheidung::Verweigert},
                      {"about:blank?x", Entscheidung::Verweigert},
                      {"about:Blank", Entscheidung::Verweigert},
                      {"about:srcdoc", Entscheidung::Verweigert},
                  });
}

TEST(Entscheide, BlobNurAusPortalseiten) {
  pruefe(kPortal, {
                      {"blob:https://portal.zeltir.example/6f1c0a52-3b1d-4c6e-9a57-1f2d3c4b5a69", Entscheidung::Intern},
                      {"blob:https://portal.zeltir.example:443/x", Entscheidung::Intern},
                      {"blob:https://other.example/6f1c0a52", Entscheidung::Verweigert},
                      {"blob:https://portal.zeltir.example:8443/x", Entscheidung::Verweigert},
                      {"blob:http://portal.zeltir.example/x", Entscheidung::Verweigert},
                      {"blob:hubapp://localhost/x", Entscheidung::Verweigert},
                      {"blob:null/6f1c0a52", Entscheidung::Verweigert},
                      {"blob:6f1c0a52", Entscheidung::Verweigert},
                      {"blob://portal.zeltir.example/x", Entscheidung::Verweigert},
                  });
}

TEST(Entscheide, AlleAnderenSchemataWerdenVerweigert) {
  pruefe(kPortal, {
                      {"file:///etc/passwd", Entscheidung::Verweigert},
                      {"file://portal.zeltir.example/x", Entscheidung::Verweigert},
                      {"data:text/html,<b>x</b>", Entscheidung::Verweigert},
                      {"ftp://portal.zeltir.example/", Entscheidung::Verweigert},
                      {"ws://portal.zeltir.example/", Entscheidung::Verweigert},
                      {"wss://portal.zeltir.example/", Entscheidung::Verweigert},
                      {"javascript:alert(1)", Entscheidung::Verweigert},
                      {"vbscript:msgbox", Entscheidung::Verweigert},
                      {"intent://x#Intent;end", Entscheidung::Verweigert},
                      {"sms:+49301234567", Entscheidung::Verweigert},
                  });
}

TEST(Entscheide, PortalAufLoopbackMitPort) {
  const regeln::Portal lokal{"http", "127.0.0.1", 8765};
  pruefe(lokal, {
                    {"http://127.0.0.1:8765/seite", Entscheidung::Intern},
                    {"blob:http://127.0.0.1:8765/abc", Entscheidung::Intern},
                    {"http://127.0.0.1/", Entscheidung::Extern},
                    {"https://127.0.0.1:8765/", Entscheidung::Extern},
                    {"https://portal.zeltir.example/", Entscheidung::Extern},
                });
}

}  // namespace
