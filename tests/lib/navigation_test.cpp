// The navigation guard, the new-window hook and extern_oeffnen against the
// fake shell. The built-in portal of these tests is https://kunden.zeltir.test/.
#include "lib/navigation.hpp"

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/fenster.hpp"
#include "support/case_name.hpp"
#include "support/fake_shell.hpp"
#include "support/recording_log.hpp"
#include "support/test_url.hpp"

namespace zeltir {
namespace {

using fake_shell::FakeApplication;
using zeltir::test::url;
using shell::NavigationResponse;

// Order and duplicates are kept, so comparing the result with an expected list also checks how
// many addresses were recorded and in which sequence.
std::vector<std::string> hrefs(const std::vector<url::Url>& urls) {
  std::vector<std::string> texts;
  for (const auto& u : urls) texts.push_back(u.href());
  return texts;
}

// The expected text goes through the same parser and href() as the recorded addresses, so a
// spelling the parser normalises cannot make the two sides differ. The list has one entry, so a
// second opening or navigation fails the comparison too.
std::vector<std::string> einmal(std::string_view text) { return {url(text).href()}; }

struct WaechterFall {
  std::string_view name;
  std::string_view ziel;
  NavigationResponse antwort;
  bool ueberwacht;  // a load watchdog started
};

// An address counts as the portal only if scheme, host and port all match: an explicit 443 or a
// capitalised https host still does, while 8443, http or a user name makes it Leave. The watchdog
// starts for portal pages alone; about:blank, the offline page and the portal's blob are allowed
// without one. The host after hubapp: is compared with its case, so LOCALHOST is refused there.
constexpr WaechterFall kWaechterFaelle[] = {
    {"portalseite", "https://kunden.zeltir.test/rechnungen?jahr=2024#neu", NavigationResponse::Allow, true},
    {"portal_mit_standardport", "https://kunden.zeltir.test:443/", NavigationResponse::Allow, true},
    {"portalhost_in_grossbuchstaben", "https://KUNDEN.zeltir.test/", NavigationResponse::Allow, true},
    {"anderer_host", "https://www.example.org/", NavigationResponse::Leave, false},
    {"portalhost_als_praefix", "https://kunden.zeltir.test.example.org/", NavigationResponse::Leave, false},
    {"anderer_port", "https://kunden.zeltir.test:8443/", NavigationResponse::Leave, false},
    {"schlichtes_http", "http://kunden.zeltir.test/", NavigationResponse::Leave, false},
    {"nutzername", "https://nutzer@kunden.zeltir.test/", NavigationResponse::Leave, false},
    {"mailto", "mailto:hilfe@zeltir.example", NavigationResponse::Leave, false},
    {"tel", "tel:+49301234567", NavigationResponse::Leave, false},
    {"file", "file:///etc/passwd", NavigationResponse::Cancel, false},
    {"data", "data:text/html,<p>hallo</p>", NavigationResponse::Cancel, false},
    {"javascript", "javascript:alert(1)", NavigationResponse::Cancel, false},
    {"ftp_zum_portalhost", "ftp://kunden.zeltir.test/", NavigationResponse::Cancel, false},
    {"ws_zum_portalhost", "ws://kunden.zeltir.test/", NavigationResponse::Cancel, false},
    {"about_srcdoc", "about:srcdoc", NavigationResponse::Cancel, false},
    {"about_blank", "about:blank", NavigationResponse::Allow, false},
    {"offlineseite", "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fkunden.zeltir.test%2F",
     NavigationResponse::Allow, false},
    {"offlineseite_anderer_host", "hubapp://LOCALHOST/offline.html", NavigationResponse::Cancel, false},
    {"blob_des_portals", "blob:https://kunden.zeltir.test/5f1c3e2a-8d4b-4c1e-9a7f-2b6d0e9c4a11",
     NavigationResponse::Allow, false},
    {"blob_eines_anderen_hosts", "blob:https://www.example.org/5f1c3e2a", NavigationResponse::Cancel, false},
};

// GoogleTest builds a new fixture for each row, so the counters start at zero and the opener's
// list is empty whatever ran before.
class Waechter : public ::testing::TestWithParam<WaechterFall> {
 protected:
  std::shared_ptr<FakeApplication> app = std::make_shared<FakeApplication>();
  // Shared with the guard, which counts in it; the test reads the same object afterwards.
  std::shared_ptr<Ladezustand> zustand = std::make_shared<Ladezustand>();
};

TEST_P(Waechter, EntscheidetUndWacht) {
  const auto& fall = GetParam();
  auto waechter = navigations_waechter(app, regeln::Portal::standard(), zustand);

  // The guard is called exactly once per row. The checks below are about the side effects of this
  // one call, so a second call here would falsify the expected count of 1.
  EXPECT_EQ(waechter(url(fall.ziel)), fall.antwort);

  // Not even an address that leaves: the guard may be asked for a frame.
  EXPECT_TRUE(app->opened().empty());
  EXPECT_EQ(zustand->gestartet.load(), fall.ueberwacht ? 1u : 0u);
  // The guard only begins a load. Here a portal address leaves 1 started and 0 loaded, which means
  // the load is still outstanding.
  EXPECT_EQ(zustand->geladen.load(), 0u);
}

// The TEST_P body runs only through this instantiation. A new row in the table becomes a test of
// its own without further code.
INSTANTIATE_TEST_SUITE_P(Ziele, Waechter, ::testing::ValuesIn(kWaechterFaelle),
                         zeltir::test::CaseName());

TEST(WaechterZaehlung, NummeriertPortalnavigationenEinsZweiDreiUndUebergehtDenRest) {
  auto app = std::make_shared<FakeApplication>();
  auto zustand = std::make_shared<Ladezustand>();
  // One guard and one state serve the whole sequence, because the numbering is cumulative across
  // calls.
  auto waechter = navigations_waechter(app, regeln::Portal::standard(), zustand);

  // The number is the expected total after the step, not an increment: 1, 1, 2, 2, 2, 3. The last
  // step differs from the earlier konto page only in its query and still counts as a new
  // navigation.
  const std::pair<std::string_view, std::uint64_t> schritte[] = {
      {"https://kunden.zeltir.test/", 1},
      {"hubapp://localhost/offline.html", 1},
      {"https://kunden.zeltir.test/konto", 2},
      {"about:blank", 2},
      {"https://www.example.org/", 2},
      {"https://kunden.zeltir.test/konto?seite=2", 3},
  };
  for (const auto& [ziel, gestartet] : schritte) {
    waechter(url(ziel));
    // The address is added to the message because the loop goes on after a failed expectation, and
    // the numbers alone would not tell which step broke.
    EXPECT_EQ(zustand->gestartet.load(), gestartet) << ziel;
  }
}

// For support: a refused navigation is normal, so a debug message, which
// names the address by its scheme and host only; an allowed one says nothing.
TEST(WaechterProtokoll, EineAbgelehnteNavigationStehtOhnePfadUndAnfrageImDebugProtokoll) {
  // The log is not passed to the guard; it records by existing, so it has to be created before the
  // calls it should see.
  zeltir::test::RecordingLog log;
  auto waechter = navigations_waechter(std::make_shared<FakeApplication>(), regeln::Portal::standard(),
                                       std::make_shared<Ladezustand>());

  // This allowed navigation comes first on purpose: if it logged anything, the comparison of the
  // whole log below would find an additional entry.
  waechter(url("https://kunden.zeltir.test/konto?jahr=2024"));
  EXPECT_EQ(waechter(url("ftp://127.0.0.1/rechnung.pdf?kunde=4711")), NavigationResponse::Cancel);

  // Path and query are cut off, so neither rechnung.pdf nor the number 4711 reaches the log.
  EXPECT_EQ(log.entries(), (std::vector<zeltir::test::RecordingLog::Entry>{
                               {shell::LogLevel::Debug, "navigation refused: ftp://127.0.0.1"}}));
}

TEST(WaechterPortal, NutztDasGegebenePortal) {
  auto app = std::make_shared<FakeApplication>();
  auto zustand = std::make_shared<Ladezustand>();
  // Scheme, host and port all differ from the built-in portal, so an Allow below can only come
  // from the portal that was passed in.
  auto waechter = navigations_waechter(app, regeln::Portal{"http", "127.0.0.1", 8765}, zustand);

  EXPECT_EQ(waechter(url("http://127.0.0.1:8765/demo")), NavigationResponse::Allow);
  EXPECT_EQ(zustand->gestartet.load(), 1u);
  // The built-in portal is an outside address for this guard.
  EXPECT_EQ(waechter(url("https://kunden.zeltir.test/")), NavigationResponse::Leave);
}

// --- New-window hook ---

struct FensterFall {
  std::string_view name;
  std::string_view ziel;
  bool geladen;     // loaded into the window "main"
  bool geoeffnet;   // handed to the system opener
};

// A row has one of three outcomes: loaded in main, handed to the opener, or, with both flags
// false, dropped. No row sets both. The split matches the guard's answers above: its Allow rows
// load, its Leave rows open and its Cancel rows do nothing.
constexpr FensterFall kFensterFaelle[] = {
    {"portalseite", "https://kunden.zeltir.test/beleg/7", true, false},
    {"about_blank", "about:blank", true, false},
    {"offlineseite", "hubapp://localhost/offline.html", true, false},
    {"anderer_host", "https://www.example.org/", false, true},
    {"anderer_port", "https://kunden.zeltir.test:8443/", false, true},
    {"mailto", "mailto:hilfe@zeltir.example", false, true},
    {"tel", "tel:+49301234567", false, true},
    {"file", "file:///etc/passwd", false, false},
    {"about_srcdoc", "about:srcdoc", false, false},
    {"javascript", "javascript:alert(1)", false, false},
};

class NeuesFenster : public ::testing::TestWithParam<FensterFall> {};

TEST_P(NeuesFenster, LaedtInterneZieleInMainUndOeffnetExterne) {
  const auto& fall = GetParam();
  auto app = std::make_shared<FakeApplication>();
  auto& haupt = app->add_window("main");
  // The second window shows that the hook picks its target by label: a portal page must land in
  // main and leave this one untouched.
  auto& neben = app->add_window("neben");
  // A new Oeffnerfreigabe already permits one external opening, so the rows that expect the opener
  // need no user action first.
  auto hook = neues_fenster_haken(app, regeln::Portal::standard(), std::make_shared<Oeffnerfreigabe>());

  hook(url(fall.ziel));

  EXPECT_EQ(hrefs(haupt.navigations()), fall.geladen ? einmal(fall.ziel) : std::vector<std::string>{});
  EXPECT_EQ(hrefs(app->opened()), fall.geoeffnet ? einmal(fall.ziel) : std::vector<std::string>{});
  EXPECT_TRUE(neben.navigations().empty());
}

INSTANTIATE_TEST_SUITE_P(Ziele, NeuesFenster, ::testing::ValuesIn(kFensterFaelle),
                         zeltir::test::CaseName());

TEST(NeuesFensterOhneHaupt, TutOhneDasFensterMainNichts) {
  auto app = std::make_shared<FakeApplication>();
  auto& neben = app->add_window("neben");
  auto hook = neues_fenster_haken(app, regeln::Portal::standard(), std::make_shared<Oeffnerfreigabe>());

  // With main present this address would be loaded there. Without it, the hook must neither fall
  // back to another window nor hand the portal page to the system opener.
  hook(url("https://kunden.zeltir.test/"));

  EXPECT_TRUE(neben.navigations().empty());
  EXPECT_TRUE(app->opened().empty());
}

TEST(NeuesFensterFehler, VerwirftEinAbgelehntesLaden) {
  auto app = std::make_shared<FakeApplication>();
  auto& haupt = app->add_window("main");
  // The fake reports this error for navigations but still records each attempt, which is what the
  // final comparison relies on.
  haupt.set_navigate_error("abgelehnt");
  auto hook = neues_fenster_haken(app, regeln::Portal::standard(), std::make_shared<Oeffnerfreigabe>());

  hook(url("https://kunden.zeltir.test/a"));
  // The second call shows that a failed load neither throws out of the hook nor blocks the next
  // one. Two entries in total also mean that nothing is retried.
  hook(url("https://kunden.zeltir.test/b"));

  EXPECT_EQ(hrefs(haupt.navigations()),
            (std::vector<std::string>{"https://kunden.zeltir.test/a", "https://kunden.zeltir.test/b"}));
}

// --- The opener's allowance in the hooks ---

class Freigabe : public ::testing::Test {
 protected:
  std::shared_ptr<FakeApplication> app = std::make_shared<FakeApplication>();
  // All hooks below share this one allowance. It must stay declared before them, because members
  // are initialised in declaration order and the hooks are built from it and from app.
  std::shared_ptr<Oeffnerfreigabe> freigabe = std::make_shared<Oeffnerfreigabe>();
  std::function<void(const url::Url&)> hinaus = hinaus_haken(app, freigabe);
  std::function<void(const url::Url&)> neues_fenster =
      neues_fenster_haken(app, regeln::Portal::standard(), freigabe);
  std::function<void()> nutzeraktion = nutzeraktion_haken(freigabe);
};

TEST_F(Freigabe, DieErsteSeiteDarfEinmalHinausUndJederKlickEinmalMehr) {
  // The new allowance lets this one out and is then used up, so nochmal is dropped. The user
  // action renews it for geklickt, and danach is dropped again.
  hinaus(url("https://www.example.org/anmelden"));
  hinaus(url("https://www.example.org/nochmal"));
  nutzeraktion();
  hinaus(url("https://www.example.org/geklickt"));
  hinaus(url("https://www.example.org/danach"));
  EXPECT_EQ(hrefs(app->opened()),
            (std::vector<std::string>{"https://www.example.org/anmelden", "https://www.example.org/geklickt"}));
}

TEST_F(Freigabe, EinSturmNeuerFensterUndNavigationenNachEinemKlickOeffnetDasErste) {
  // The allowance is still unused here, and the action does not add to it: one opening is possible
  // afterwards, not two.
  nutzeraktion();
  for (int i = 0; i < 1000; ++i) {
    neues_fenster(url("https://www.example.org/" + std::to_string(i)));
    // Both hooks draw on the same allowance. Of the 2000 attempts only the first, the new window
    // with number 0, gets through; even the mailto address right after it is dropped.
    hinaus(url("mailto:sturm" + std::to_string(i) + "@example.org"));
  }
  EXPECT_EQ(hrefs(app->opened()), einmal("https://www.example.org/0"));
}

TEST_F(Freigabe, InterneUndAbgelehnteNeueFensterVerbrauchenNichts) {
  auto& haupt = app->add_window("main");
  nutzeraktion();
  // Loading in main and refusing the file address both leave the allowance alone, so the tel
  // address afterwards can still use it.
  neues_fenster(url("https://kunden.zeltir.test/beleg"));
  neues_fenster(url("file:///etc/passwd"));
  neues_fenster(url("tel:+49301234567"));
  EXPECT_EQ(hrefs(haupt.navigations()), einmal("https://kunden.zeltir.test/beleg"));
  EXPECT_EQ(hrefs(app->opened()), einmal("tel:+49301234567"));
}

TEST_F(Freigabe, EineSeiteDieSichZuZeigenBeginntDarfEinmalHinausUndDasEreignisGehtWeiter) {
  std::vector<shell::PageLoad> weitergegeben;
  // The wrapper receives the next handler and calls it for each event. The handler writes to
  // weitergegeben by reference, so the vector has to outlive seiten.
  auto seiten = mit_seitenfreigabe(freigabe, [&](shell::WebViewWindow&, const url::Url&, shell::PageLoad e) {
    weitergegeben.push_back(e);
  });
  auto& fenster = app->add_window("main");
  // The allowance was already unused, so this start does not add a second opening: von-selbst
  // takes the only one.
  seiten(fenster, url("https://kunden.zeltir.test/"), shell::PageLoad::Started);
  hinaus(url("https://www.example.org/von-selbst"));
  // Neither a finished load nor the next page gives another start: no user
  // action came since the last.
  seiten(fenster, url("https://kunden.zeltir.test/"), shell::PageLoad::Finished);
  hinaus(url("https://www.example.org/fertig"));
  seiten(fenster, url("https://kunden.zeltir.test/weiter"), shell::PageLoad::Started);
  hinaus(url("https://www.example.org/weiter"));
  EXPECT_EQ(hrefs(app->opened()), std::vector<std::string>{"https://www.example.org/von-selbst"});
  // The third event is passed on although it brought no new allowance; forwarding does not depend
  // on what the event does to the allowance.
  EXPECT_EQ(weitergegeben, (std::vector<shell::PageLoad>{shell::PageLoad::Started, shell::PageLoad::Finished,
                                                         shell::PageLoad::Started}));
}

// --- extern_oeffnen ---

struct OeffnenFall {
  std::string_view name;
  std::string_view ziel;
  bool geoeffnet;
};

// Unlike the new-window hook, extern_oeffnen is given neither a portal nor an allowance. The
// portal's own page therefore goes to the opener as well, and only the addresses the guard would
// cancel are held back.
constexpr OeffnenFall kOeffnenFaelle[] = {
    {"webseite", "https://www.example.org/pfad?q=1", true},
    {"mailto", "mailto:hilfe@zeltir.example?subject=Frage", true},
    {"tel", "tel:+49301234567", true},
    {"portalseite", "https://kunden.zeltir.test/", true},
    {"file", "file:///etc/passwd", false},
    {"about_srcdoc", "about:srcdoc", false},
    {"javascript", "javascript:alert(1)", false},
    {"blob_eines_anderen_hosts", "blob:https://www.example.org/5f1c3e2a", false},
};

class ExternOeffnen : public ::testing::TestWithParam<OeffnenFall> {};

TEST_P(ExternOeffnen, GibtAllesAusserAbgelehntenUrlsAnDenOeffner) {
  const auto& fall = GetParam();
  FakeApplication app;

  extern_oeffnen(app, url(fall.ziel));

  EXPECT_EQ(hrefs(app.opened()), fall.geoeffnet ? einmal(fall.ziel) : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ziele, ExternOeffnen, ::testing::ValuesIn(kOeffnenFaelle),
                         zeltir::test::CaseName());

// What the system answers, what the user is told (one notice at most), and
// the warning support finds in the log.
struct VerweigerungsFall {
  const char* name;
  const char* ziel;
  shell::OpenOutcome ausgang;
  // A plain pointer, so that nullptr can stand for no notice, as distinct from a notice with some
  // text.
  const char* hinweis;  // nullptr: none
  const char* warnung;  // nullptr: none
};

class ExternOeffnenVerweigert : public ::testing::TestWithParam<VerweigerungsFall> {};

TEST_P(ExternOeffnenVerweigert, SagtWasDasSystemNichtKann) {
  const auto& fall = GetParam();
  FakeApplication app;
  // The notice needs this window as its parent; the last check compares the label.
  app.add_window(std::string(kFensterLabel));
  app.set_open_outcome(fall.ausgang);
  zeltir::test::RecordingLog log;

  extern_oeffnen(app, url(fall.ziel));

  // The attempt is recorded whatever the system answers, and a failure must not lead to a second
  // one.
  EXPECT_EQ(hrefs(app.opened()), einmal(fall.ziel));
  std::vector<zeltir::test::RecordingLog::Entry> warnungen;
  if (fall.warnung) warnungen.push_back({shell::LogLevel::Warning, fall.warnung});
  // The whole log is compared, so a successful opening must leave it empty.
  EXPECT_EQ(log.entries(), warnungen);
  const auto meldungen = app.messages();
  if (!fall.hinweis) {
    EXPECT_TRUE(meldungen.empty());
    // Without a notice there is no first entry, so the checks below must not be reached.
    return;
  }
  // ASSERT ends the test here if the count is wrong; with EXPECT the next lines would index an
  // empty list.
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].message, fall.hinweis);
  EXPECT_EQ(meldungen[0].affirmative_label, "OK");
  EXPECT_EQ(meldungen[0].dismiss_label, std::nullopt);
  EXPECT_EQ(meldungen[0].parent_label, std::string(kFensterLabel));
}

INSTANTIATE_TEST_SUITE_P(
    Ausgaenge, ExternOeffnenVerweigert,
    ::testing::Values(
        VerweigerungsFall{"geoeffnet", "tel:+4930123456", shell::OpenOutcome::Opened, nullptr, nullptr},
        VerweigerungsFall{"kein_programm_fuer_tel", "tel:+4930123456", shell::OpenOutcome::NoProgram,
                          "Für „tel:“-Adressen ist auf diesem Rechner kein Programm eingerichtet.",
                          "no program opens tel:"},
        VerweigerungsFall{"kein_programm_fuer_mailto", "mailto:info@example.org", shell::OpenOutcome::NoProgram,
                          "Für „mailto:“-Adressen ist auf diesem Rechner kein Programm eingerichtet.",
                          "no program opens mailto:"},
        VerweigerungsFall{"programm_scheitert", "https://www.example.org/rechnung?nr=17", shell::OpenOutcome::Failed,
                          "Das Programm für „https:“-Adressen ließ sich nicht starten.",
                          "the system did not open https://www.example.org"}),
    zeltir::test::CaseName());

}  // namespace
}  // namespace zeltir
