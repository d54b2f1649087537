// The start-up, built on the test backend of ApplicationBuilder::build.
#include "lib/start.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lib/fenster.hpp"
#include "lib/konfiguration.hpp"
#include "lib/menue.hpp"
#include "support/fake_builder.hpp"
#include "support/fake_shell.hpp"
#include "support/test_url.hpp"

namespace zeltir {
namespace {

using fake_shell::FakeBuiltApplication;

// Builds the application through anwendung_bauen and checks what the fake backend recorded: the
// registered parts, the configuration, the menu calls and, once the application has run, its
// window. The fixture owns the built application and clears the build error that tests share
// through fake_shell::build_error(). Tests whose code ends the process run it in a death test's
// child and check the exit status or signal and, for failures, the text on stderr.
const regeln::Portal kDemo{"http", "127.0.0.1", 8765};

class Start : public ::testing::Test {
 protected:
  // gebaut stays null in a test that never calls bauen. The build error outlives the fixture, so
  // without the reset the next build would fail too.
  void TearDown() override {
    if (gebaut) gebaut->app()->close_all();
    fake_shell::build_error().reset();
  }

  // Builds for `portal` and keeps the fake backend's result.
  FakeBuiltApplication& bauen(const regeln::Portal& portal) {
    // Throws because ASSERT macros need a function returning void; GoogleTest reports the
    // exception as a failure of the test.
    auto ergebnis = anwendung_bauen(portal);
    if (!ergebnis.ok()) throw std::runtime_error(ergebnis.error().message);
    besitz = std::move(ergebnis.value());
    // A view into besitz, which stays the owner. References taken from the result end with the
    // fixture or with the next call of bauen.
    gebaut = dynamic_cast<FakeBuiltApplication*>(besitz.get());
    return *gebaut;
  }

  std::unique_ptr<shell::BuiltApplication> besitz;
  FakeBuiltApplication* gebaut = nullptr;
};

// The whole placement is remembered, in a hidden file of the configuration
// folder of its own, apart from the zoom level's.
TEST_F(Start, MeldetFensterlagenspeicherDialogeUndOeffnerAn) {
  const auto& parts = bauen(kDemo).parts();
  ASSERT_TRUE(parts.window_state.has_value());
  for (const shell::WindowStateProperty teil : {shell::kSize, shell::kPosition, shell::kMaximized, shell::kVisible,
                                                shell::kDecorations, shell::kFullscreen}) {
    EXPECT_NE(parts.window_state->properties & teil, 0u) << "not remembered: " << teil;
  }
  const std::filesystem::path datei(parts.window_state->file_name);
  EXPECT_EQ(datei.filename(), datei) << "not a file of the folder itself";
  EXPECT_TRUE(datei.string().starts_with('.')) << datei;
  ASSERT_TRUE(parts.zoom_file_name.has_value());
  EXPECT_NE(*parts.zoom_file_name, parts.window_state->file_name);
  EXPECT_TRUE(parts.system_opener);
}

TEST_F(Start, BautDieMenueleisteMitMenue) {
  // The expected calls come from running menue directly on a recorder, so this test need not
  // change when the menu does.
  fake_shell::RecordingMenuFactory direkt;
  ASSERT_TRUE(menue(direkt).ok());

  EXPECT_EQ(bauen(kDemo).menu_calls(), direkt.calls());
}

TEST_F(Start, BautMitDerEingebautenKonfiguration) {
  const auto& config = bauen(kDemo).config();
  const auto erwartet = konfiguration();
  EXPECT_EQ(config.identity.product_name, erwartet.identity.product_name);
  EXPECT_EQ(config.identity.version, erwartet.identity.version);
  EXPECT_EQ(config.identity.identifier, erwartet.identity.identifier);
  // Compares where the data starts, not its content: an equal copy of the assets would not pass.
  EXPECT_EQ(config.assets.assets.data(), erwartet.assets.assets.data());
  EXPECT_EQ(config.security_policy, erwartet.security_policy);
  EXPECT_EQ(config.script_digests, erwartet.script_digests);
  // Documents come from the portal the application was built for.
  EXPECT_EQ(config.document_origins, std::vector<std::string>{"http://127.0.0.1:8765"});
}

TEST_F(Start, DieEinrichtungBautDasPortalfensterFuerDasGegebenePortal) {
  auto& anwendung = bauen(kDemo);

  const int ergebnis = anwendung.run_and_return([](const shell::AppHandle& app) {
    return app->window("main") != nullptr ? 7 : 0;
  });

  EXPECT_EQ(ergebnis, 7);
  ASSERT_EQ(anwendung.app()->created_windows().size(), 1u);
  const auto& spec = anwendung.app()->created_windows()[0];
  EXPECT_EQ(spec.first_address.href(), "http://127.0.0.1:8765/");
  // The window itself is described in fenster_test.cpp.
  EXPECT_EQ(spec.user_agent, browserkennung());
}

TEST_F(Start, DieEinrichtungGibtDenFensterfehlerWeiter) {
  auto& anwendung = bauen(kDemo);
  // Set after building and before running, because the set-up creates the window only during the
  // run. The callback would return 0, so the 1 below comes from the failed set-up.
  anwendung.app()->set_create_window_error("kein Fenster");

  EXPECT_EQ(anwendung.run_and_return([](const shell::AppHandle&) { return 0; }), 1);
  ASSERT_TRUE(anwendung.setup_status().has_value());
  EXPECT_EQ(anwendung.setup_status()->error().message, "kein Fenster");
}

TEST_F(Start, DerMenuehookWirktMitSeinerKopieDesPortals) {
  const auto& parts = bauen(kDemo).parts();
  // A second application, unrelated to the built one, whose window shows another portal: the demo
  // address can only come from what the hook carries itself.
  fake_shell::FakeApplication app;
  auto& haupt = app.add_window("main");
  haupt.set_address(zeltir::test::url("https://kunden.zeltir.test/"));

  // Not a page of the demo portal: reload falls back to the demo's start.
  parts.on_menu_event(app, shell::MenuEvent{"neu-laden"});
  parts.on_menu_event(app, shell::MenuEvent{"startseite"});

  ASSERT_EQ(haupt.navigations().size(), 2u);
  EXPECT_EQ(haupt.navigations()[0].href(), "http://127.0.0.1:8765/");
  EXPECT_EQ(haupt.navigations()[1].href(), "http://127.0.0.1:8765/");
  EXPECT_EQ(haupt.reloads(), 0u);
}

// The message and the subject both name the display, but the text expected on stderr contains only
// the subject, in brackets after a German sentence chosen by the kind.
const shell::Error kOhneAnzeige{
    .message = "no graphical session: cannot open DISPLAY=:5", .kind = shell::ErrorKind::NoDisplay, .subject = "DISPLAY=:5"};

TEST_F(Start, EinScheiternderAufbauWirdZurueckgegeben) {
  // Has to be in place before the build, which is the step that fails here.
  fake_shell::build_error() = kOhneAnzeige;

  auto ergebnis = anwendung_bauen(kDemo);

  ASSERT_FALSE(ergebnis.ok());
  EXPECT_EQ(ergebnis.error().kind, shell::ErrorKind::NoDisplay);
  EXPECT_EQ(ergebnis.error().message, kOhneAnzeige.message);
}

TEST(Lauf, MeldetEinenGescheitertenStartAufStderrUndBrichtAb) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        fake_shell::build_error() = kOhneAnzeige;
        std::exit(run());
      },
      ::testing::KilledBySignal(SIGABRT),
      "^ZELTIR HUB konnte nicht gestartet werden: keine grafische Sitzung erreichbar \\(DISPLAY=:5\\)\n$");
}

TEST_F(Start, EinFatalerFehlerDerLaufendenAnwendungWirdAufStderrGemeldetUndBrichtAb) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto& parts = bauen(kDemo).parts();
  ASSERT_TRUE(parts.on_fatal);
  // For this kind the error's own message is appended to the German text, unlike the missing
  // display, where the subject is shown.
  EXPECT_EXIT(parts.on_fatal(shell::Error{.message = "no window", .kind = shell::ErrorKind::NotRegistered}),
              ::testing::KilledBySignal(SIGABRT),
              "^ZELTIR HUB konnte nicht gestartet werden: die Anwendung ließ sich nicht anmelden: no window\n$");
}

// The window tests bring a builder with a set-up hook of their own: it runs
// too, before the product's, on the same application.
TEST(Lauf, EinMitgebrachterEinrichtungshakenLaeuftVorDerEinrichtungDesProdukts) {
  shell::ApplicationBuilder builder;
  std::vector<std::size_t> fenster_davor;
  shell::AppHandle gegeben;
  builder.on_setup([&](const shell::AppHandle& app) {
    gegeben = app;
    fenster_davor.push_back(static_cast<fake_shell::FakeApplication&>(*app).created_windows().size());
    return shell::Status::success();
  });
  auto anwendung = anwendung_bauen(kDemo, std::make_shared<Ladezustand>(), std::move(builder));
  ASSERT_TRUE(anwendung.ok());
  auto& gebaut = static_cast<fake_shell::FakeBuiltApplication&>(*anwendung.value());

  EXPECT_EQ(gebaut.run_and_return([](const shell::AppHandle& app) { return app->window("main") != nullptr ? 7 : 1; }),
            7);
  EXPECT_EQ(fenster_davor, std::vector<std::size_t>{0});
  EXPECT_EQ(gegeben, gebaut.app());
  gebaut.app()->close_all();  // as the run's end does: the window's hooks hold the application
}

TEST(Lauf, FuehrtDieAnwendungFuerDasEingebautePortalAus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The test backend runs the set-up hook and exits 0, as the loop's end does.
  EXPECT_EXIT(std::exit(run()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zeltir
