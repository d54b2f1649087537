#include <gtest/gtest.h>

#include "regeln/entscheidung.hpp"
#include "regeln/offline.hpp"
#include "support/case_name.hpp"

#include <optional>
#include <string>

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

namespace {

const regeln::Portal kPortal{"https", "portal.zeltir.example", 443};

struct ZielFall {
  const char* name;
  const char* adresse;
  std::optional<std::string> ziel;
};

class OfflineZiel : public ::testing::TestWithParam<ZielFall> {};

TEST_P(OfflineZiel, IstNurEineAdresseDesPortalsAufDerOfflineSeite) {
  const auto adresse = url::parse_optional(GetParam().adresse);
  ASSERT_TRUE(adresse);
  const auto ziel = regeln::offline_ziel(kPortal, *adresse);
  EXPECT_EQ(ziel ? std::optional<std::string>(std::string(ziel->href())) : std::nullopt, GetParam().ziel);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, OfflineZiel,
    ::testing::Values(
        ZielFall{"Startseite", "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fportal.zeltir.example%2F",
                 "https://portal.zeltir.example/"},
        ZielFall{"MitGrundDavor", "hubapp://localhost/offline.html?grund=absturz&ziel=https%3A%2F%2Fportal.zeltir.example%2Fa",
                 "https://portal.zeltir.example/a"},
        ZielFall{"FremderHost", "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fportal.zeltir.example.evil%2F",
                 std::nullopt},
        ZielFall{"AndererPort", "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fportal.zeltir.example%3A8443%2F",
                 std::nullopt},
        ZielFall{"KeineAdresse", "hubapp://localhost/offline.html?ziel=nichts", std::nullopt},
        ZielFall{"OhneZiel", "hubapp://localhost/offline.html?grund=absturz", std::nullopt},
        ZielFall{"OhneAbfrage", "hubapp://localhost/offline.html", std::nullopt},
        ZielFall{"AndereSeite", "hubapp://localhost/index.html?ziel=https%3A%2F%2Fportal.zeltir.example%2F",
                 std::nullopt},
        ZielFall{"PortalSeiteSelbst", "https://portal.zeltir.example/offline.html?ziel=https%3A%2F%2Fportal.zeltir.example%2F",
                 std::nullopt}),
    zeltir::test::CaseName());

}  // namespace
