// The page of the portal window ended: the window explains it itself, and no
// watch replaces the explanation later; nothing loads again by itself.
#include "lib/seitenende.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "support/case_name.hpp"
#include "support/fake_shell.hpp"
#include "support/recording_log.hpp"
#include "support/test_url.hpp"

namespace {

struct Ende {
  const char* name;
  shell::PageEnd why;
};

class Seitenende : public ::testing::TestWithParam<Ende> {};

TEST_P(Seitenende, BeendetDieWachenUndLaedtNichts) {
  fake_shell::FakeWindow fenster("main");
  fenster.set_address(zeltir::test::url("https://kunden.zeltir.test/konto?jahr=2024"));
  auto zustand = std::make_shared<zeltir::Ladezustand>();
  zustand->gestartet = 7;
  zustand->geladen = 5;

  zeltir::test::RecordingLog log;

  zeltir::seitenende_haken(zustand)(fenster, GetParam().why);

  // Support finds the end in the log, without the page's address.
  const auto eintraege = log.entries();
  ASSERT_EQ(eintraege.size(), 1u);
  EXPECT_EQ(eintraege[0].level, shell::LogLevel::Warning);
  EXPECT_EQ(eintraege[0].message.find("kunden.zeltir.test"), std::string::npos) << eintraege[0].message;
  EXPECT_EQ(zustand->geladen.load(), 7u);  // every watch settled
  EXPECT_TRUE(fenster.navigations().empty());
  EXPECT_EQ(fenster.reloads(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Seitenende,
                         ::testing::Values(Ende{"Absturz", shell::PageEnd::Crashed},
                                           Ende{"Speicher", shell::PageEnd::MemoryLimit},
                                           Ende{"VomNutzerBeendet", shell::PageEnd::EndedByUser}),
                         zeltir::test::CaseName());

}  // namespace
