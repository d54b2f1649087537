// The offline page's return, driven step by step: the fake shell's timers
// fire and its reachability checks answer when the test says, so the watch's
// rules are seen without waiting for a clock or a network.
#include "lib/rueckkehr.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "regeln/offline.hpp"
#include "support/fake_shell.hpp"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

zeltir::Rueckkehrzeiten zeiten(std::vector<milliseconds> wartezeiten) {
  zeltir::Rueckkehrzeiten z;
  z.wartezeiten = std::move(wartezeiten);
  z.verbindung = 300ms;
  return z;
}

std::string ansage(long sekunden) {
  return "window.naechsterVersuch && naechsterVersuch(" + std::to_string(sekunden) + ")";
}

// One window with the return watched, on the fake shell.
struct Szene {
  std::shared_ptr<fake_shell::FakeApplication> app = std::make_shared<fake_shell::FakeApplication>();
  fake_shell::FakeWindow& fenster = app->add_window("main");
  std::shared_ptr<zeltir::Ladezustand> ladezustand = std::make_shared<zeltir::Ladezustand>();
  std::shared_ptr<zeltir::Rueckkehrzustand> zustand = std::make_shared<zeltir::Rueckkehrzustand>();
  const regeln::Portal portal{"https", "portal.zeltir.test", 443};
  const url::Url offline = regeln::offline_adresse(portal);
  std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> hook;

  explicit Szene(const zeltir::Rueckkehrzeiten& z)
      : hook(zeltir::mit_rueckkehr(app, portal, ladezustand, zustand, z, nullptr)) {}
  Szene(const Szene&) = delete;
  Szene& operator=(const Szene&) = delete;
  ~Szene() {
    hook = nullptr;
    zustand.reset();
    EXPECT_EQ(app->pending_work(), 0U);
    EXPECT_EQ(app.use_count(), 1) << "a watch still holds the application";
    app->close_all();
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

  // The wait is over: true when the watch then checks the portal.
  bool wartezeit_um() {
    const std::size_t vorher = app->checks().size();
    return app->fire_timer() && app->checks().size() == vorher + 1;
  }
};

TEST(Rueckkehr, SobaldDasPortalAntwortetGehtDasFensterZurStartadresse) {
  Szene s(zeiten({2500ms}));
  s.zeigt(s.offline);
  // One timer for the wait, nothing else.
  EXPECT_EQ(s.app->waiting_timers(), std::vector<milliseconds>{2500ms});
  EXPECT_EQ(s.app->pending_work(), 1U);
  ASSERT_TRUE(s.wartezeit_um());
  EXPECT_EQ(s.app->checks()[0].address, s.portal.start_url());
  EXPECT_EQ(s.app->checks()[0].limit, 300ms);
  EXPECT_TRUE(s.app->waiting_timers().empty()) << "nothing waits beside the check";
  ASSERT_TRUE(s.app->answer_check(true));
  EXPECT_EQ(s.fenster.navigations(), std::vector<url::Url>{s.portal.start_url()});
  // Once, for the wait; the check itself repaints nothing.
  EXPECT_EQ(s.fenster.scripts(), std::vector<std::string>{ansage(3)});
}

// A page that is still loading has no script to hear the time of the next
// check: the watch tells it once the page has loaded.
TEST(Rueckkehr, DieAnsageWartetAufDieGeladeneSeite) {
  Szene s(zeiten({std::chrono::hours(1)}));
  s.beginnt(s.offline);
  EXPECT_TRUE(s.fenster.scripts().empty());
  s.hook(s.fenster, s.offline, shell::PageLoad::Finished);
  EXPECT_EQ(s.fenster.scripts(), std::vector<std::string>{ansage(3600)});
  // Once per wait, however often the page says it loaded.
  s.hook(s.fenster, s.offline, shell::PageLoad::Finished);
  EXPECT_EQ(s.fenster.scripts().size(), 1U);
  s.beginnt(s.portal.start_url());  // ends the watch
}

// The last wait repeats; each wait is one timer, told to the page once.
TEST(Rueckkehr, EinUnerreichbaresPortalWirdInWachsendenAbstaendenGeprueft) {
  Szene s(zeiten({1000ms, 2000ms, 4000ms}));
  s.zeigt(s.offline);
  for (const milliseconds wartezeit : {1000ms, 2000ms, 4000ms, 4000ms}) {
    ASSERT_EQ(s.app->waiting_timers(), std::vector<milliseconds>{wartezeit});
    ASSERT_TRUE(s.wartezeit_um());
    ASSERT_TRUE(s.app->answer_check(false));
  }
  EXPECT_EQ(s.fenster.scripts(), (std::vector<std::string>{ansage(1), ansage(2), ansage(4), ansage(4), ansage(4)}));
  EXPECT_TRUE(s.fenster.navigations().empty());
  s.beginnt(s.portal.start_url());  // ends the watch
}

TEST(Rueckkehr, EineNetzaenderungPrueftSofort) {
  Szene s(zeiten({std::chrono::hours(1)}));
  s.zeigt(s.offline);
  s.zustand->netz_meldet_aenderung();
  ASSERT_EQ(s.app->checks().size(), 1U);
  EXPECT_TRUE(s.app->waiting_timers().empty()) << "the wait's timer ends with it";
  ASSERT_TRUE(s.app->answer_check(true));
  EXPECT_EQ(s.fenster.navigations(), std::vector<url::Url>{s.portal.start_url()});
}

// A change while a check is under way is news to it: once it fails, the next
// check comes at once, not after a wait.
TEST(Rueckkehr, EineNetzaenderungWaehrendDerPruefungPrueftDanachGleichNochmal) {
  Szene s(zeiten({100ms, std::chrono::hours(1)}));
  s.zeigt(s.offline);
  ASSERT_TRUE(s.wartezeit_um());
  s.zustand->netz_meldet_aenderung();
  EXPECT_EQ(s.app->checks().size(), 1U) << "one check at a time";
  ASSERT_TRUE(s.app->answer_check(false));
  EXPECT_EQ(s.app->checks().size(), 2U);
  EXPECT_TRUE(s.app->waiting_timers().empty());
  ASSERT_TRUE(s.app->answer_check(false));
  EXPECT_EQ(s.app->waiting_timers(), std::vector<milliseconds>{std::chrono::hours(1)});
  s.beginnt(s.portal.start_url());  // ends the watch
}

// The connection would succeed and the page fail again: the user retries.
TEST(Rueckkehr, DieOfflineseiteFuerEinZertifikatWartetAufDenNutzer) {
  Szene s(zeiten({10ms}));
  s.zeigt(regeln::offline_adresse(s.portal, regeln::Ausfallgrund::Zertifikat));
  s.zustand->netz_meldet_aenderung();
  EXPECT_EQ(s.app->pending_work(), 0U);
  EXPECT_TRUE(s.app->checks().empty());
  EXPECT_TRUE(s.fenster.scripts().empty());
}

// Another page, a portal navigation (the page's retry), a window that shows
// something else or the shell's end, while the watch waits or while it
// checks: from then on the watch checks no more, navigates nowhere and says
// nothing, whatever comes due, and nothing of it waits.
TEST(Rueckkehr, EineAndereSeiteEinePortalnavigationOderDasEndeBeendetDieWache) {
  struct Fall {
    const char* name;
    void (*abloesen)(Szene&);
  };
  const Fall faelle[] = {
      {"eine andere Seite", [](Szene& s) { s.zeigt(*url::parse_optional("hubapp://localhost/index.html")); }},
      {"eine Portalnavigation", [](Szene& s) { s.ladezustand->gestartet.fetch_add(1); }},
      {"eine andere Adresse", [](Szene& s) { s.fenster.set_address(std::nullopt); }},
      {"das Ende", [](Szene& s) { s.app->end(); }},
  };
  for (const Fall& fall : faelle) {
    for (const bool waehrend_der_pruefung : {false, true}) {
      SCOPED_TRACE(std::string(fall.name) + (waehrend_der_pruefung ? " während der Prüfung" : " beim Warten"));
      Szene s(zeiten({1500ms}));
      s.zeigt(s.offline);
      if (waehrend_der_pruefung) {
        ASSERT_TRUE(s.wartezeit_um());
      }
      const std::size_t pruefungen = s.app->checks().size();
      fall.abloesen(s);
      // Whatever was due comes now, and the network changes: in vain.
      (void)s.app->fire_timer();
      (void)s.app->answer_check(true);
      s.zustand->netz_meldet_aenderung();
      EXPECT_EQ(s.app->checks().size(), pruefungen);
      EXPECT_TRUE(s.fenster.navigations().empty());
      EXPECT_EQ(s.fenster.scripts(), std::vector<std::string>{ansage(2)});
      EXPECT_EQ(s.app->pending_work(), 0U);
    }
  }
}

// An offline page that comes back goes on with the next wait, so a portal
// that accepts connections but fails its pages is tried ever less often;
// a finished portal page starts them again from the first.
TEST(Rueckkehr, DieWartezeitenBeginnenNachEinerFertigenPortalseiteVonVorn) {
  Szene s(zeiten({50ms, std::chrono::hours(1)}));
  s.zeigt(s.offline);
  ASSERT_TRUE(s.wartezeit_um());
  ASSERT_TRUE(s.app->answer_check(false));
  s.zeigt(s.offline);
  EXPECT_EQ(s.app->waiting_timers(), std::vector<milliseconds>{std::chrono::hours(1)});

  s.hook(s.fenster, s.portal.start_url(), shell::PageLoad::Finished);
  s.zeigt(s.offline);
  EXPECT_EQ(s.app->waiting_timers(), std::vector<milliseconds>{50ms});
  s.zeigt(s.portal.start_url());
  EXPECT_EQ(s.app->pending_work(), 0U);
}

}  // namespace
