// The page of the portal window ended: the window explains it and leads back
// to the page that ended, and no watch replaces the explanation later.
#include "lib/seitenende.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "support/case_name.hpp"
#include "support/fake_shell.hpp"
#include "support/recording_log.hpp"
#include "support/test_url.hpp"

namespace {

using zeltir::test::url;

const regeln::Portal kPortal{"https", "kunden.zeltir.test", 443};

struct Ende {
  const char* name;
  shell::PageEnd why;
  std::optional<std::string> gezeigt;  // the window's current address
  std::string ziel;                    // encoded, as the offline page's query carries it
  const char* grund;
};

class Seitenende : public ::testing::TestWithParam<Ende> {};

TEST_P(Seitenende, ZeigtDieErklaerungMitDemWegZurueck) {
  fake_shell::FakeWindow fenster("main");
  if (GetParam().gezeigt) fenster.set_address(url(*GetParam().gezeigt));
  auto zustand = std::make_shared<zeltir::Ladezustand>();
  zustand->gestartet = 7;
  zustand->geladen = 5;

  zeltir::test::RecordingLog log;

  zeltir::seitenende_haken(kPortal, zustand)(fenster, GetParam().why);

  // Support finds the end in the log, without the page's address.
  const auto eintraege = log.entries();
  ASSERT_EQ(eintraege.size(), 1u);
  EXPECT_EQ(eintraege[0].level, shell::LogLevel::Warning);
  EXPECT_EQ(eintraege[0].message.find("kunden.zeltir.test"), std::string::npos) << eintraege[0].message;
  ASSERT_EQ(fenster.navigations().size(), 1u);
  EXPECT_EQ(fenster.navigations()[0].href(),
            "hubapp://localhost/offline.html?ziel=" + GetParam().ziel + "&grund=" + GetParam().grund);
  EXPECT_EQ(zustand->geladen.load(), 7u);  // every watch settled
  EXPECT_EQ(fenster.reloads(), 0u);        // nothing loads again by itself
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Seitenende,
    ::testing::Values(
        Ende{"AbsturzEinerPortalseite", shell::PageEnd::Crashed, "https://kunden.zeltir.test/konto?jahr=2024",
             "https%3A%2F%2Fkunden.zeltir.test%2Fkonto%3Fjahr%3D2024", "absturz"},
        Ende{"Speicher", shell::PageEnd::MemoryLimit, "https://kunden.zeltir.test/bericht",
             "https%3A%2F%2Fkunden.zeltir.test%2Fbericht", "speicher"},
        Ende{"VomNutzerBeendet", shell::PageEnd::EndedByUser, "https://kunden.zeltir.test/",
             "https%3A%2F%2Fkunden.zeltir.test%2F", "beendet"},
        // The explanation itself crashed: it keeps leading where it led.
        Ende{"AufDerErklaerung", shell::PageEnd::Crashed,
             "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fkunden.zeltir.test%2Fa&grund=absturz",
             "https%3A%2F%2Fkunden.zeltir.test%2Fa", "absturz"},
        Ende{"VorDerErstenSeite", shell::PageEnd::Crashed, std::nullopt, "https%3A%2F%2Fkunden.zeltir.test%2F",
             "absturz"},
        Ende{"AufDerStartseiteDerAnwendung", shell::PageEnd::Crashed, "hubapp://localhost/index.html",
             "https%3A%2F%2Fkunden.zeltir.test%2F", "absturz"}),
    zeltir::test::CaseName());

}  // namespace
