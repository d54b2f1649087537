// The menu bar as built through the factory, and the two own menu commands.
#include "lib/menue.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/menu_factory.hpp"
#include "support/case_name.hpp"
#include "support/fake_shell.hpp"
#include "support/test_url.hpp"

namespace zeltir {
namespace {

using fake_shell::FakeApplication;
using fake_shell::RecordingMenuFactory;
using zeltir::test::url;

// How many calls to the factory a whole bar takes.
std::size_t aufrufe_insgesamt() {
  // Built without a number to refuse, this factory lets the whole bar through.
  RecordingMenuFactory fabrik;
  (void)menue(fabrik);
  // The count sets the range of MenueFehler, so an entry added to the menu gets its refusal case
  // without a change to the tests.
  return fabrik.calls().size();
}

// A shortcut as the menu writes it.
std::string kurz(const shell::Accelerator& taste) {
  // Modifiers are written in a fixed order whatever the order in the menu code: primary and shift
  // with the key R give CmdOrCtrl+Shift+R.
  std::string text;
  // primary and control are separate flags. A shortcut tied to Ctrl itself would read Ctrl+ and
  // fail the comparison with the expected lines.
  if (taste.primary) text += "CmdOrCtrl+";
  if (taste.control) text += "Ctrl+";
  if (taste.shift) text += "Shift+";
  if (taste.alt) text += "Alt+";
  if (taste.super) text += "Super+";
  return text + taste.key;
}

// One line per entry of the bar, children indented.
void beschreibe(const shell::MenuEntry& eintrag, std::string_view einzug, std::vector<std::string>& zeilen) {
  using Kind = shell::MenuEntry::Kind;
  // There is no default branch, so a compiler that warns about incomplete switches points here
  // when a Kind is added.
  switch (eintrag.kind) {
    case Kind::Own:
    {
      // Own entries show their id because menue_befehl acts on it; renaming one in the menu alone
      // therefore breaks the expected list.
      std::string zeile = std::string(einzug) + eintrag.id + " " + eintrag.label;
      if (eintrag.accelerator) zeile += " " + kurz(*eintrag.accelerator);
      // The main shortcut comes first and the further ones follow in their stored order, as in
      // "CmdOrCtrl+R F5".
      for (const auto& weiteres : eintrag.more_accelerators) zeile += " " + kurz(weiteres);
      zeilen.push_back(std::move(zeile));
      return;
    }
    case Kind::Standard:
      zeilen.push_back(std::string(einzug) + "standard " + eintrag.label);
      return;
    case Kind::Separator:
      zeilen.push_back(std::string(einzug) + "---");
      return;
    case Kind::Submenu:
      zeilen.push_back(std::string(einzug) + "[" + eintrag.label + "]");
      // Each level adds two spaces to the indent, so an entry that slips into another submenu
      // changes the expected text.
      for (const auto& kind : eintrag.children) beschreibe(kind, std::string(einzug) + "  ", zeilen);
      return;
  }
}

// The whole bar is compared as one list, which pins labels, order, separators and shortcuts
// together. Any deliberate change to the menu has to be repeated here.
TEST(Menue, DieLeisteHaeltDieMenuesProgrammBearbeitenAnsichtUndFenster) {
  RecordingMenuFactory fabrik;
  auto leiste = menue(fabrik);
  // The result holds either a bar or an error, so it is checked before value() is read.
  ASSERT_TRUE(leiste.ok());

  std::vector<std::string> zeilen;
  for (const auto& m : leiste.value().menus) beschreibe(m, "", zeilen);
  EXPECT_EQ(zeilen, (std::vector<std::string>{
                        "[ZELTIR HUB]",
                        "  standard Über ZELTIR HUB",
                        "  ---",
                        "  standard Drucken …",
                        "  ---",
                        "  standard ZELTIR HUB beenden",
                        "[Bearbeiten]",
                        "  standard Rückgängig",
                        "  standard Wiederholen",
                        "  ---",
                        "  standard Ausschneiden",
                        "  standard Kopieren",
                        "  standard Einfügen",
                        "  standard Alles auswählen",
                        "  ---",
                        "  standard Suchen …",
                        "[Ansicht]",
                        "  standard Zurück",
                        "  standard Vorwärts",
                        "  ---",
                        "  neu-laden Seite neu laden CmdOrCtrl+R F5",
                        "  ohne-cache-neu-laden Ohne Cache neu laden CmdOrCtrl+Shift+R Shift+F5",
                        "  standard Laden abbrechen",
                        "  standard Download abbrechen",
                        "  startseite Zur Startseite CmdOrCtrl+Shift+H Alt+Home",
                        "  ---",
                        "  standard Vergrößern",
                        "  standard Verkleinern",
                        "  standard Originalgröße",
                        "[Fenster]",
                        "  standard Minimieren",
                        "  standard Vollbild",
                        "  standard Fenster schließen",
                    }));
}

// The same building code also runs through the checking factory of the shell; if an entry is
// refused, its message appears in the test output.
TEST(Menue, WirdVonDerPruefendenFabrikDerShellAngenommen) {
  shell::CheckingMenuFactory fabrik;
  auto leiste = menue(fabrik);
  ASSERT_TRUE(leiste.ok()) << leiste.error().message;
  // The four menus are the four bracketed headings in the list above.
  EXPECT_EQ(leiste.value().menus.size(), 4u);
}

// The parameter is the number of the factory call to refuse, counted from 1.
class MenueFehler : public ::testing::TestWithParam<std::size_t> {};

TEST_P(MenueFehler, DerErsteAbgelehnteEintragBeendetDenAufbauMitSeinemFehler) {
  const std::size_t k = GetParam();
  // Calls before number k succeed, so the refusal strikes a bar that is partly built.
  RecordingMenuFactory fabrik(k);

  auto leiste = menue(fabrik);

  ASSERT_FALSE(leiste.ok());
  // The message carries the number of the refused call, which shows that the error reaches the
  // caller unchanged. For k = 3 it names entry 3, and three calls are recorded because the refused
  // one counts as well.
  EXPECT_EQ(leiste.error().message, "Menüeintrag " + std::to_string(k) + " abgelehnt");
  // Nothing is asked of the factory after the refusal.
  EXPECT_EQ(fabrik.calls().size(), k);
}

// Named after the call that is refused: eintrag_1 is the first.
INSTANTIATE_TEST_SUITE_P(JederEintrag, MenueFehler, ::testing::Range<std::size_t>(1, aufrufe_insgesamt() + 1),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                           // GoogleTest accepts only letters, digits and underscores in such
                           // names, and they must be unique within the suite.
                           return "eintrag_" + std::to_string(p.param);
                         });

// --- Menu commands ---

constexpr std::string_view kStart = "https://kunden.zeltir.test/";
constexpr std::string_view kUnbekannt = "";  // the address cannot be obtained

// The rows are filled by position. A new field belongs at the end with a default, or the values of
// existing rows would move into the wrong fields.
struct BefehlFall {
  std::string_view name;
  std::string_view id;
  bool mit_hauptfenster;
  std::string_view adresse;  // kUnbekannt: not obtainable
  unsigned neu_geladen;  // reloads asked of the window
  // Attempts the window refuses are listed too, since the fake records them before the outcome
  // matters.
  std::vector<std::string> navigationen;
  bool neuladen_scheitert = false;
  bool navigation_scheitert = false;
  // A reload past the cache also counts in neu_geladen, which is why ohne_cache_portalseite
  // expects 1 in both fields.
  unsigned vom_server = 0;  // reloads past the cache
};

// Both reload commands reload only when the window shows a portal page. Elsewhere they navigate:
// to the ziel of the offline page if it lies on the portal, otherwise to the start. A ziel on
// anderswo.test therefore leads to kStart, and the portal host on port 8443 counts as foreign.
// startseite navigates from anywhere, even from the start itself. Ids must match exactly, so a
// capital letter or a trailing space makes the command do nothing.
const BefehlFall kBefehle[] = {
    {"neu_laden_portalseite", "neu-laden", true, "https://kunden.zeltir.test/rechnungen?jahr=2024", 1, {}},
    {"neu_laden_portalstart", "neu-laden", true, kStart, 1, {}},
    {"neu_laden_offlineseite", "neu-laden", true,
     "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fkunden.zeltir.test%2F", 0, {std::string(kStart)}},
    // After a crash the offline page leads back to the page that ended, and so does reloading it.
    {"neu_laden_nach_absturz", "neu-laden", true,
     "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fkunden.zeltir.test%2Fkonto%3Fjahr%3D2024&grund=absturz", 0,
     {"https://kunden.zeltir.test/konto?jahr=2024"}},
    {"neu_laden_offlineseite_mit_fremdem_ziel", "neu-laden", true,
     "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fanderswo.test%2F&grund=absturz", 0, {std::string(kStart)}},
    {"neu_laden_startseite", "neu-laden", true, "hubapp://localhost/index.html", 0, {std::string(kStart)}},
    {"neu_laden_about_blank", "neu-laden", true, "about:blank", 0, {std::string(kStart)}},
    {"neu_laden_portalhost_anderer_port", "neu-laden", true, "https://kunden.zeltir.test:8443/x", 0,
     {std::string(kStart)}},
    {"neu_laden_unerreichbare_adresse", "neu-laden", true, kUnbekannt, 0, {std::string(kStart)}},
    {"neu_laden_ohne_main", "neu-laden", false, "", 0, {}},
    {"neu_laden_scheitert", "neu-laden", true, "https://kunden.zeltir.test/konto", 1, {}, true, false},
    {"neu_laden_scheiternde_navigation", "neu-laden", true, "about:blank", 0, {std::string(kStart)}, false, true},
    {"ohne_cache_portalseite", "ohne-cache-neu-laden", true, "https://kunden.zeltir.test/rechnungen?jahr=2024", 1,
     {}, false, false, 1},
    {"ohne_cache_offlineseite", "ohne-cache-neu-laden", true,
     "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fkunden.zeltir.test%2F", 0, {std::string(kStart)}},
    {"ohne_cache_unerreichbare_adresse", "ohne-cache-neu-laden", true, kUnbekannt, 0, {std::string(kStart)}},
    {"ohne_cache_ohne_main", "ohne-cache-neu-laden", false, "", 0, {}},
    {"startseite_von_portalseite", "startseite", true, "https://kunden.zeltir.test/konto?x=1", 0,
     {std::string(kStart)}},
    {"startseite_von_offlineseite", "startseite", true, "hubapp://localhost/offline.html", 0, {std::string(kStart)}},
    {"startseite_unerreichbare_adresse", "startseite", true, kUnbekannt, 0, {std::string(kStart)}},
    {"startseite_ohne_main", "startseite", false, "", 0, {}},
    {"startseite_scheiternde_navigation", "startseite", true, kStart, 0, {std::string(kStart)}, false, true},
    {"unbekannte_id", "hilfe", true, "https://kunden.zeltir.test/", 0, {}},
    {"id_in_grossbuchstaben", "Neu-Laden", true, "about:blank", 0, {}},
    {"id_mit_leerzeichen_am_ende", "startseite ", true, "about:blank", 0, {}},
    {"id_leer", "", true, "about:blank", 0, {}},
};

class MenueBefehl : public ::testing::TestWithParam<BefehlFall> {};

// Each row sends one menu event to an application with a second window and checks both the effect
// on main and the absence of any other.
TEST_P(MenueBefehl, WirktAufDasFensterMain) {
  const auto& fall = GetParam();
  FakeApplication app;
  // This window is added before main and shows a portal page, so a command that took the first
  // window, or any portal window, would be noticed.
  auto& neben = app.add_window("neben");
  neben.set_address(url("https://kunden.zeltir.test/neben"));
  // Stays null in the rows without a main window; those only check that the command does nothing
  // and leaves the other window alone.
  fake_shell::FakeWindow* haupt = nullptr;
  if (fall.mit_hauptfenster) {
    haupt = &app.add_window("main");
    // An address that cannot be obtained is modelled by never setting one.
    if (fall.adresse != kUnbekannt) haupt->set_address(url(fall.adresse));
    // A failed reload is not followed by a navigation: the row neu_laden_scheitert expects one
    // reload and an empty list.
    if (fall.neuladen_scheitert) haupt->set_reload_error("kein Hauptrahmen");
    if (fall.navigation_scheitert) haupt->set_navigate_error("abgelehnt");
  }

  // The table relies on the standard portal having kStart as its start address.
  menue_befehl(app, regeln::Portal::standard(), shell::MenuEvent{std::string(fall.id)});

  if (haupt) {
    EXPECT_EQ(haupt->reloads(), fall.neu_geladen);
    // Reloading goes through the window's own reload call and not through a script run in the
    // page.
    EXPECT_TRUE(haupt->scripts().empty());
    std::vector<std::string> navigationen;
    // Comparing the addresses as strings covers their number, order and full text, query included.
    for (const auto& u : haupt->navigations()) navigationen.push_back(u.href());
    EXPECT_EQ(navigationen, fall.navigationen);
    EXPECT_EQ(haupt->reloads_past_cache(), fall.vom_server);
  }
  // The second window must stay untouched in every row, above all in those where main is missing
  // and it is the only one left.
  EXPECT_EQ(neben.reloads(), 0u);
  EXPECT_TRUE(neben.navigations().empty());
  EXPECT_TRUE(app.opened().empty());
  // Failures stay silent: the rows with a refused reload or navigation must not raise a message to
  // the user either.
  EXPECT_TRUE(app.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Befehle, MenueBefehl, ::testing::ValuesIn(kBefehle),
                         zeltir::test::CaseName());

// A portal that differs from the standard one in scheme, host and port shows that the target comes
// from the argument.
TEST(ZurStartseite, FuehrtZumStartDesGegebenenPortals) {
  FakeApplication app;
  auto& haupt = app.add_window("main");

  zur_startseite(app, regeln::Portal{"http", "127.0.0.1", 8765});

  ASSERT_EQ(haupt.navigations().size(), 1u);
  // 8765 is not the default port of http, so it has to remain in the address.
  EXPECT_EQ(haupt.navigations()[0].href(), "http://127.0.0.1:8765/");
}

}  // namespace
}  // namespace zeltir
