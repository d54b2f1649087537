// The load watchdog end to end: a real thread per watch, real loopback
// sockets, the fake shell's queue served by the test thread as the main loop.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "lib/ladewache.hpp"
#include "lib/seitenladen.hpp"
#include "sockets.hpp"
#include "support/fake_shell.hpp"
#include "support/test_url.hpp"

namespace {

using std::chrono::milliseconds;
using Uhr = std::chrono::steady_clock;

// A limit no test reaches: a watch on that path never ends within the test.
constexpr milliseconds kNie = std::chrono::hours(1);
constexpr auto kGeduld = std::chrono::seconds(20);

// How often a watch looks for a window that is missing at the deadline.
constexpr int kSuchen = 10;

zeltir::Wachzeiten zeiten(milliseconds erreichbar, milliseconds unerreichbar) {
  zeltir::Wachzeiten z;
  z.fenstersuchen = kSuchen;
  z.verbindung = milliseconds(1000);
  z.grenze_erreichbar = erreichbar;
  z.grenze_unerreichbar = unerreichbar;
  z.pruefabstand = milliseconds(10);
  z.suchabstand = milliseconds(2);
  return z;
}

std::string offline_fuer(std::uint16_t port) {
  return "hubapp://localhost/offline.html?ziel=http%3A%2F%2F127.0.0.1%3A" + std::to_string(port) + "%2F";
}

std::size_t threads_im_prozess() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

class Ladewache : public ::testing::Test {
 protected:
  std::shared_ptr<fake_shell::FakeApplication> app = std::make_shared<fake_shell::FakeApplication>();
  std::shared_ptr<zeltir::Ladezustand> zustand = std::make_shared<zeltir::Ladezustand>();
  std::size_t bedient = 0;  // posted questions served so far

  regeln::Portal portal_auf(std::uint16_t port) const { return {"http", "127.0.0.1", port}; }

  void ueberwachen(const regeln::Portal& portal, const zeltir::Wachzeiten& z) {
    zeltir::ladung_ueberwachen(app, portal, zustand, z);
  }

  // Serves posted work on this thread, as the main loop would, until
  // `bedingung` holds; false when it does not within kGeduld.
  bool hauptschleife_bis(const std::function<bool()>& bedingung) {
    const auto ende = Uhr::now() + kGeduld;
    for (;;) {
      bedient += app->drain_posts();
      if (bedingung()) return true;
      if (Uhr::now() > ende) return false;
      app->await_posts(app->post_calls() + 1, milliseconds(5));
    }
  }

  // Until every watch has ended and let go of its copies.
  bool bis_alle_enden() {
    return hauptschleife_bis([this] { return app.use_count() == 1 && zustand.use_count() == 1; });
  }

  void TearDown() override { app->close_all(); }
};

TEST_F(Ladewache, EinePortalseiteAufEinemErreichbarenPortalWirdNieErsetzt) {
  const sockets_test::Lauscher lauscher;
  const auto portal = portal_auf(lauscher.port());
  auto& fenster = app->add_window("main");
  fenster.set_address(portal.start_url());
  ueberwachen(portal, zeiten(kNie, kNie));
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_TRUE(fenster.navigations().empty());
  EXPECT_EQ(app->post_calls(), 1u);  // the address query only
}

struct AnfangsFall {
  const char* name;
  std::optional<const char*> adresse;  // path on the portal, or a full address
  bool fenster_am_anfang;
};

TEST_F(Ladewache, OhnePortalseiteBekommtEinErreichbaresPortalDieLangeFrist) {
  const sockets_test::Lauscher lauscher;
  const auto portal = portal_auf(lauscher.port());
  const auto andere_portnummer = "http://127.0.0.1:" + std::to_string(sockets_test::geschlossener_port()) + "/";
  const AnfangsFall faelle[] = {
      {"Offlineseite", "hubapp://localhost/offline.html?ziel=x", true},
      {"Startseite", "hubapp://localhost/index.html", true},
      {"anderer Port", andere_portnummer.c_str(), true},
      {"keine Adresse", std::nullopt, true},
      {"kein Fenster", std::nullopt, false},
  };
  const milliseconds grenze(300);
  for (const auto& f : faelle) {
    app->close_all();
    if (f.fenster_am_anfang) {
      auto& fenster = app->add_window("main");
      if (f.adresse) fenster.set_address(zeltir::test::url(*f.adresse));
    }
    const std::size_t bedient_vorher = bedient;
    const auto beginn = Uhr::now();
    ueberwachen(portal, zeiten(grenze, kNie));
    if (!f.fenster_am_anfang) {
      ASSERT_TRUE(hauptschleife_bis([&] { return bedient > bedient_vorher; })) << f.name;
      app->add_window("main");
    }
    ASSERT_TRUE(bis_alle_enden()) << f.name;
    EXPECT_GE(Uhr::now() - beginn, grenze) << f.name;
    const auto navigationen = static_cast<fake_shell::FakeWindow*>(app->window("main"))->navigations();
    ASSERT_EQ(navigationen.size(), 1u) << f.name;
    EXPECT_EQ(navigationen[0].href(), offline_fuer(lauscher.port())) << f.name;
  }
}

TEST_F(Ladewache, EinUnerreichbaresPortalBekommtDieKurzeFrist) {
  const auto port = sockets_test::geschlossener_port();
  auto& fenster = app->add_window("main");
  fenster.set_address(zeltir::test::url("http://127.0.0.1:" + std::to_string(port) + "/konto"));  // portal page
  const milliseconds grenze(300);
  const auto beginn = Uhr::now();
  ueberwachen(portal_auf(port), zeiten(kNie, grenze));
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_GE(Uhr::now() - beginn, grenze);
  ASSERT_EQ(fenster.navigations().size(), 1u);
  EXPECT_EQ(fenster.navigations()[0].href(), offline_fuer(port));
}

TEST_F(Ladewache, DieOfflineadresseTraegtDieStartadresseMitIhremAusdruecklichenPort) {
  app->add_window("main");
  // Reachable or not, both limits are short: only the address matters here.
  ueberwachen(portal_auf(8443), zeiten(milliseconds(50), milliseconds(50)));
  ASSERT_TRUE(bis_alle_enden());
  const auto navigationen = static_cast<fake_shell::FakeWindow*>(app->window("main"))->navigations();
  ASSERT_EQ(navigationen.size(), 1u);
  EXPECT_EQ(navigationen[0].href(), "hubapp://localhost/offline.html?ziel=http%3A%2F%2F127.0.0.1%3A8443%2F");
}

TEST_F(Ladewache, EineVorDerFristFertigeSeiteErledigtDieWache) {
  const sockets_test::Lauscher lauscher;
  const auto portal = portal_auf(lauscher.port());
  auto& fenster = app->add_window("main");
  fenster.set_address(zeltir::test::url("hubapp://localhost/index.html"));
  ueberwachen(portal, zeiten(kNie, kNie));
  ASSERT_TRUE(hauptschleife_bis([&] { return bedient >= 1; }));
  zeltir::seitenlade_haken(portal, zustand)(fenster, portal.start_url(), shell::PageLoad::Finished);
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_TRUE(fenster.navigations().empty());
}

// A sign-in dialog on a first load: the watch rests while the user is asked,
// long past its limit, and once the dialog is answered the load gets the
// full limit again.
TEST_F(Ladewache, WaehrendEinDialogDerSeiteOffenIstWartetSieAufDenNutzer) {
  const sockets_test::Lauscher lauscher;
  const auto portal = portal_auf(lauscher.port());
  auto& fenster = app->add_window("main");
  const milliseconds grenze(300);
  auto dialog = zeltir::seitendialog_haken(app, portal, zustand, zeiten(grenze, kNie));
  ueberwachen(portal, zeiten(grenze, kNie));
  dialog(fenster, true);
  const auto beginn = Uhr::now();
  ASSERT_TRUE(hauptschleife_bis([&] { return Uhr::now() - beginn > 4 * grenze; }));
  EXPECT_TRUE(fenster.navigations().empty()) << "switched while the user was asked";

  const auto beantwortet = Uhr::now();
  dialog(fenster, false);
  ASSERT_TRUE(hauptschleife_bis([&] { return !fenster.navigations().empty(); }));
  EXPECT_GE(Uhr::now() - beantwortet, grenze);
  EXPECT_EQ(fenster.navigations()[0].href(), offline_fuer(lauscher.port()));
  EXPECT_EQ(zustand->gestartet.load(), 2u);  // the answer started the second watch
  dialog = nullptr;
  ASSERT_TRUE(bis_alle_enden());
}

TEST_F(Ladewache, EinDialogNachDemFertigenLadenStartetKeineWache) {
  const sockets_test::Lauscher lauscher;
  const auto portal = portal_auf(lauscher.port());
  auto& fenster = app->add_window("main");
  auto dialog = zeltir::seitendialog_haken(app, portal, zustand, zeiten(kNie, kNie));
  ueberwachen(portal, zeiten(kNie, kNie));
  zeltir::seitenlade_haken(portal, zustand)(fenster, portal.start_url(), shell::PageLoad::Finished);
  dialog(fenster, true);
  dialog(fenster, false);
  dialog = nullptr;
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_EQ(zustand->gestartet.load(), 1u);
  EXPECT_TRUE(fenster.navigations().empty());
}

TEST_F(Ladewache, EineZweiteNavigationLoestDieErsteAb) {
  const auto port = sockets_test::geschlossener_port();
  auto& fenster = app->add_window("main");
  ueberwachen(portal_auf(port), zeiten(kNie, kNie));  // ends only when superseded
  ASSERT_TRUE(hauptschleife_bis([&] { return bedient >= 1; }));
  const milliseconds grenze(200);
  const auto beginn = Uhr::now();
  ueberwachen(portal_auf(port), zeiten(kNie, grenze));
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_GE(Uhr::now() - beginn, grenze);
  ASSERT_EQ(fenster.navigations().size(), 1u);
  EXPECT_EQ(zustand->gestartet.load(), 2u);
}

TEST_F(Ladewache, EinZurFristFehlendesFensterWirdSoOftGesuchtWieDieZeitenSagenDannGeschiehtNichts) {
  const auto port = sockets_test::geschlossener_port();
  app->add_window("main");
  auto& andere = app->add_window("andere");
  ueberwachen(portal_auf(port), zeiten(kNie, milliseconds(50)));
  ASSERT_TRUE(hauptschleife_bis([&] { return bedient >= 1; }));  // the address query was answered
  app->remove_window("main");
  ASSERT_TRUE(bis_alle_enden());
  // The question for the address, then one look-up per search.
  EXPECT_EQ(app->post_calls(), 1u + kSuchen);
  EXPECT_TRUE(andere.navigations().empty());
}

TEST_F(Ladewache, EinWaehrendDerSucheZurueckgekehrtesFensterWirdUmgeschaltet) {
  const auto port = sockets_test::geschlossener_port();
  ueberwachen(portal_auf(port), zeiten(kNie, milliseconds(50)));
  ASSERT_TRUE(hauptschleife_bis([&] { return bedient >= 1 + kSuchen / 2; }));
  auto& fenster = app->add_window("main");
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_EQ(fenster.navigations().size(), 1u);
  EXPECT_LT(app->post_calls(), 1u + kSuchen);
}

TEST_F(Ladewache, EinMisslungenesUmschaltenWirdNichtWiederholt) {
  const auto port = sockets_test::geschlossener_port();
  auto& fenster = app->add_window("main");
  fenster.set_navigate_error("abgelehnt");
  ueberwachen(portal_auf(port), zeiten(kNie, milliseconds(50)));
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_EQ(fenster.navigations().size(), 1u);
  EXPECT_EQ(app->post_calls(), 2u);
}

TEST_F(Ladewache, EineBeendeteHauptschleifeBlockiertDieWacheNie) {
  const auto port = sockets_test::geschlossener_port();
  auto& fenster = app->add_window("main");
  app->set_post_mode(fake_shell::PostMode::Refuse);
  ueberwachen(portal_auf(port), zeiten(kNie, milliseconds(50)));
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_EQ(app->post_calls(), 1u + kSuchen);
  EXPECT_TRUE(fenster.navigations().empty());
}

TEST_F(Ladewache, AufDemWachthreadBeantworteteFragenWirkenGleich) {
  const auto port = sockets_test::geschlossener_port();
  auto& fenster = app->add_window("main");
  app->set_post_mode(fake_shell::PostMode::Inline);
  ueberwachen(portal_auf(port), zeiten(kNie, milliseconds(50)));
  ASSERT_TRUE(bis_alle_enden());
  ASSERT_EQ(fenster.navigations().size(), 1u);
  EXPECT_EQ(fenster.navigations()[0].href(), offline_fuer(port));
}

TEST_F(Ladewache, VieleSchnelleNavigationenHinterlassenEinUmschaltenUndKeinenThread) {
  // A sanitizer runtime may start a helper thread with the first thread of
  // the process; let that happen before counting.
  std::thread([] {}).join();
  const std::size_t threads_vorher = threads_im_prozess();
  const auto port = sockets_test::geschlossener_port();
  auto& fenster = app->add_window("main");
  for (int i = 0; i < 40; ++i) ueberwachen(portal_auf(port), zeiten(kNie, milliseconds(100)));
  EXPECT_EQ(zustand->gestartet.load(), 40u);
  ASSERT_TRUE(bis_alle_enden());
  EXPECT_EQ(fenster.navigations().size(), 1u);
  // The copies are let go as each thread ends; give the last ones a moment to exit.
  const auto ende = Uhr::now() + kGeduld;
  while (threads_im_prozess() > threads_vorher && Uhr::now() < ende) std::this_thread::sleep_for(milliseconds(10));
  EXPECT_LE(threads_im_prozess(), threads_vorher);
}

}  // namespace
