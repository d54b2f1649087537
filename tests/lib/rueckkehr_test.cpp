// The offline page's return end to end: a real thread per watch, real
// loopback sockets, the fake shell's queue served by the test thread as the
// main loop.
#include "lib/rueckkehr.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "regeln/offline.hpp"
#include "sockets.hpp"
#include "support/fake_shell.hpp"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using Uhr = std::chrono::steady_clock;

constexpr auto kGeduld = std::chrono::seconds(20);

zeltir::Rueckkehrzeiten zeiten(std::vector<milliseconds> wartezeiten) {
  zeltir::Rueckkehrzeiten z;
  z.wartezeiten = std::move(wartezeiten);
  z.verbindung = 300ms;
  return z;
}

class Rueckkehr : public ::testing::Test {
 protected:
  std::shared_ptr<fake_shell::FakeApplication> app = std::make_shared<fake_shell::FakeApplication>();
  fake_shell::FakeWindow& fenster = app->add_window("main");
  std::shared_ptr<zeltir::Ladezustand> ladezustand = std::make_shared<zeltir::Ladezustand>();
  std::shared_ptr<zeltir::Rueckkehrzustand> zustand = std::make_shared<zeltir::Rueckkehrzustand>();
  const sockets_test::Lauscher lauscher;
  std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> hook;

  regeln::Portal erreichbar() const { return {"http", "127.0.0.1", lauscher.port()}; }
  static regeln::Portal unerreichbar() { return {"http", "127.0.0.1", sockets_test::geschlossener_port()}; }

  void bauen(const regeln::Portal& portal, const zeltir::Rueckkehrzeiten& z) {
    hook = zeltir::mit_rueckkehr(app, portal, ladezustand, zustand, z, nullptr);
  }

  // The window begins to show `adresse`, as the shell reports it.
  void beginnt(const url::Url& adresse) {
    fenster.set_address(adresse);
    hook(fenster, adresse, shell::PageLoad::Started);
  }

  // ... and the page has loaded.
  void zeigt(const url::Url& adresse) {
    beginnt(adresse);
    hook(fenster, adresse, shell::PageLoad::Finished);
  }

  // Serves posted work on this thread, as the main loop would, until
  // `bedingung` holds; false when it does not within `geduld`.
  bool hauptschleife_bis(const std::function<bool()>& bedingung, std::chrono::milliseconds geduld = kGeduld) {
    const auto ende = Uhr::now() + geduld;
    for (;;) {
      app->drain_posts();
      if (bedingung()) return true;
      if (Uhr::now() > ende) return false;
      app->await_posts(app->post_calls() + 1, milliseconds(5));
    }
  }

  // The checks of the portal so far: each asks for the first hops once.
  std::size_t pruefungen() const { return app->first_hop_calls(); }

  // Until every watch has ended and let go of its copies (the hook holds one each).
  bool bis_alle_enden() {
    const long hooks = hook ? 1 : 0;
    return hauptschleife_bis([&] { return app.use_count() == 1 + hooks && zustand.use_count() == 1 + hooks; });
  }

  void TearDown() override {
    hook = nullptr;
    EXPECT_TRUE(bis_alle_enden());
    app->close_all();
  }
};

TEST_F(Rueckkehr, SobaldDasPortalAntwortetGehtDasFensterZurStartadresse) {
  const regeln::Portal portal = erreichbar();
  bauen(portal, zeiten({2500ms}));
  zeigt(regeln::offline_adresse(portal));
  ASSERT_TRUE(hauptschleife_bis([&] { return !fenster.navigations().empty(); }));
  EXPECT_EQ(fenster.navigations(), std::vector<url::Url>{portal.start_url()});
  // Once, when the check comes; the check itself repaints nothing.
  EXPECT_EQ(fenster.scripts(), std::vector<std::string>{"window.naechsterVersuch && naechsterVersuch(3)"});
  EXPECT_EQ(pruefungen(), 1U);
}

// A page that is still loading has no script to hear the time of the next
// check: the watch tells it once the page has loaded.
TEST_F(Rueckkehr, DieAnsageWartetAufDieGeladeneSeite) {
  const regeln::Portal portal = unerreichbar();
  bauen(portal, zeiten({std::chrono::hours(1)}));
  beginnt(regeln::offline_adresse(portal));
  EXPECT_FALSE(hauptschleife_bis([&] { return !fenster.scripts().empty(); }, 300ms));
  hook(fenster, regeln::offline_adresse(portal), shell::PageLoad::Finished);
  ASSERT_TRUE(hauptschleife_bis([&] { return !fenster.scripts().empty(); }));
  EXPECT_EQ(fenster.scripts(), std::vector<std::string>{"window.naechsterVersuch && naechsterVersuch(3600)"});
  zeigt(*url::parse_optional("http://127.0.0.1:1/"));  // ends the watch
}

TEST_F(Rueckkehr, EinUnerreichbaresPortalWirdInWachsendenAbstaendenGeprueft) {
  const regeln::Portal portal = unerreichbar();
  bauen(portal, zeiten({100ms, 200ms, 400ms}));
  const auto beginn = Uhr::now();
  zeigt(regeln::offline_adresse(portal));
  std::vector<Uhr::time_point> zeitpunkte{beginn};
  ASSERT_TRUE(hauptschleife_bis([&] {
    if (pruefungen() >= zeitpunkte.size()) zeitpunkte.push_back(Uhr::now());
    return zeitpunkte.size() == 5;
  }));
  // The last wait repeats. A check is seen within a few milliseconds of its
  // start, by this loop's next look.
  const milliseconds mindestens[] = {100ms, 200ms, 400ms, 400ms};
  constexpr milliseconds kSpiel{20};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_GE(zeitpunkte[i + 1] - zeitpunkte[i], mindestens[i] - kSpiel) << i;
  EXPECT_TRUE(fenster.navigations().empty());
  zeigt(*url::parse_optional("http://127.0.0.1:1/"));  // ends the watch
}

TEST_F(Rueckkehr, EineNetzaenderungPrueftSofort) {
  const regeln::Portal portal = erreichbar();
  bauen(portal, zeiten({std::chrono::hours(1)}));
  zeigt(regeln::offline_adresse(portal));
  ASSERT_TRUE(hauptschleife_bis([&] { return !fenster.scripts().empty(); }));
  zustand->netz_meldet_aenderung();
  ASSERT_TRUE(hauptschleife_bis([&] { return !fenster.navigations().empty(); }));
  EXPECT_EQ(fenster.navigations(), std::vector<url::Url>{portal.start_url()});
}

// The connection would succeed and the page fail again: the user retries.
TEST_F(Rueckkehr, DieOfflineseiteFuerEinZertifikatWartetAufDenNutzer) {
  const regeln::Portal portal = erreichbar();
  bauen(portal, zeiten({10ms}));
  zeigt(regeln::offline_adresse(portal, regeln::Ausfallgrund::Zertifikat));
  EXPECT_FALSE(hauptschleife_bis([&] { return app->post_calls() > 0; }, 300ms));
  EXPECT_TRUE(fenster.navigations().empty());
}

// Another page, a portal navigation (the page's retry), a window that shows
// something else or a main loop that has ended end the watch before its
// check: it neither checks nor navigates.
TEST_F(Rueckkehr, EineAndereSeiteOderEinePortalnavigationBeendetDieWache) {
  const regeln::Portal portal = erreichbar();
  const std::function<void()> abloesungen[] = {
      [this] { zeigt(*url::parse_optional("hubapp://localhost/index.html")); },
      [this] { ladezustand->gestartet.fetch_add(1); },
      [this] { fenster.set_address(std::nullopt); },
      [this] { app->set_post_mode(fake_shell::PostMode::Refuse); },
  };
  for (const auto& abloesen : abloesungen) {
    bauen(portal, zeiten({1500ms}));
    const std::size_t vorher = fenster.scripts().size();
    zeigt(regeln::offline_adresse(portal));
    // This watch's word to the page, so it waits when it is relieved.
    ASSERT_TRUE(hauptschleife_bis([&] { return fenster.scripts().size() > vorher; }));
    abloesen();
    EXPECT_TRUE(bis_alle_enden());
    EXPECT_TRUE(fenster.navigations().empty());
    EXPECT_EQ(pruefungen(), 0U);
    app->set_post_mode(fake_shell::PostMode::Queue);
  }
}

// An offline page that comes back goes on with the next wait, so a portal
// that accepts connections but fails its pages is tried ever less often;
// a finished portal page starts them again from the first.
TEST_F(Rueckkehr, DieWartezeitenBeginnenNachEinerFertigenPortalseiteVonVorn) {
  const regeln::Portal portal = unerreichbar();
  bauen(portal, zeiten({50ms, std::chrono::hours(1)}));
  zeigt(regeln::offline_adresse(portal));
  ASSERT_TRUE(hauptschleife_bis([&] { return pruefungen() == 1; }));
  zeigt(regeln::offline_adresse(portal));
  EXPECT_FALSE(hauptschleife_bis([&] { return pruefungen() > 1; }, 300ms));

  hook(fenster, portal.start_url(), shell::PageLoad::Finished);
  zeigt(regeln::offline_adresse(portal));
  EXPECT_TRUE(hauptschleife_bis([&] { return pruefungen() == 2; }));
  zeigt(portal.start_url());
}

}  // namespace
