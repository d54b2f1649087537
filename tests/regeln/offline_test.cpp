#include <gtest/gtest.h>

#include "regeln/entscheidung.hpp"
#include "regeln/offline.hpp"

namespace {

TEST(OfflineAdresse, TraegtDieStartUrlKodiertInZiel) {
  EXPECT_EQ(regeln::offline_adresse({"https", "portal.zeltir.example", 443}).href(),
            "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fportal.zeltir.example%2F");
}

TEST(OfflineAdresse, BehaeltEinenExpliztenPort) {
  EXPECT_EQ(regeln::offline_adresse({"http", "127.0.0.1", 8765}).href(),
            "hubapp://localhost/offline.html?ziel=http%3A%2F%2F127.0.0.1%3A8765%2F");
}

TEST(OfflineAdresse, NenntEinenZertifikatsfehlerNachDemZiel) {
  const regeln::Portal portal{"https", "portal.zeltir.example", 443};
  EXPECT_EQ(regeln::offline_adresse(portal, regeln::Ausfallgrund::Zertifikat).href(),
            "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fportal.zeltir.example%2F&grund=zertifikat");
  EXPECT_EQ(regeln::offline_adresse(portal, regeln::Ausfallgrund::Verbindung).href(),
            regeln::offline_adresse(portal).href());
}

TEST(OfflineAdresse, BleibtImFenster) {
  const regeln::Portal portal{"https", "portal.zeltir.example", 443};
  for (const auto grund : {regeln::Ausfallgrund::Verbindung, regeln::Ausfallgrund::Zertifikat}) {
    EXPECT_EQ(regeln::entscheide(regeln::offline_adresse(portal, grund), portal), regeln::Entscheidung::Intern);
  }
}

}  // namespace
