// The context menu of the portal window, opened with the display's mouse:
// for a link of the portal, an external link, plain text, a text field and
// an image, only the items that fit a one-window application, in German. A
// link opens as a click on it would: in the window through the guard, or an
// external one with the system's default handler (fake_opener.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app_display.hpp"
#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/fake_opener.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::portal;
using Zeilen = std::vector<std::string>;

constexpr const char* kExtern = "https://extern.example/angebot?nr=7";

// A small red square: an image the engine can copy without fetching anything.
constexpr const char* kBild =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEklEQVR4nGP4z8CAFWEXHbQSACj/P8Fu7N9hAAAA"
    "AElFTkSuQmCC";

std::string seite() {
  return std::string("<!DOCTYPE html><title>Kontext</title><style>a,p,input,img{display:block;margin:20px}</style>") +
         "<a id=intern href=\"/ziel\">Zum Ziel</a><a id=extern href=\"" + kExtern + "\">Zum Angebot</a>" +
         "<a id=neu target=_blank href=\"/ziel\">Zum Ziel in neuem Fenster</a>" +
         "<p id=text>Einfacher Text ohne Verweis</p><input id=feld value=\"Kundennummer\">" +
         "<textarea id=brief rows=1 lang=de spellcheck=true></textarea>" +
         "<img id=bild width=40 height=40 src=\"" + kBild + "\">";
}

// The shown popup menu, or nullptr.
GtkMenuShell* shown_menu() {
  GtkMenuShell* shown = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* w = all; w && !shown; w = w->next) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(w->data));
    if (GTK_IS_MENU(child) && gtk_widget_get_mapped(child)) shown = GTK_MENU_SHELL(child);
  }
  g_list_free(all);
  return shown;
}

// Clicks `button` (`times` in a row) over the element's middle, 10 pixels
// in from its left edge, on screen.
bool klick_an(const std::string& id, const char* button, const char* times = "1") {
  const std::string mitte = app_test::in_page(
      "(() => { const r = document.getElementById('" + id +
      "').getBoundingClientRect(); return Math.round(r.left + 10) + ' ' + Math.round(r.top + r.height / 2); })()");
  const auto trenner = mitte.find(' ');
  if (trenner == std::string::npos) return false;
  GtkWidget* view = GTK_WIDGET(app_test::main_view());
  gint x = 0;
  gint y = 0;
  gdk_window_get_origin(gtk_widget_get_window(view), &x, &y);
  x += std::stoi(mitte.substr(0, trenner));
  y += std::stoi(mitte.substr(trenner + 1));
  return app_test::run_program({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "sleep", "0.1", "click",
                                "--repeat", times, button})
      .has_value();
}

// Opens the context menu with the right button over the element's middle,
// on screen; the menu once it is shown.
GtkMenuShell* kontextmenue_an(const std::string& id) {
  if (!klick_an(id, "3")) return nullptr;
  GtkMenuShell* menu = nullptr;
  window_test::spin_until([&] { return (menu = shown_menu()) != nullptr; });
  return menu;
}

// "label" for every item, "---" for a separator; "(grau)" after one that
// cannot be chosen.
Zeilen zeilen(GtkMenuShell* menu) {
  Zeilen out;
  for (GtkMenuItem* item : menu_test::items_of(menu)) {
    if (GTK_IS_SEPARATOR_MENU_ITEM(item)) {
      out.emplace_back("---");
      continue;
    }
    out.push_back(menu_test::label_of(item) + (gtk_widget_get_sensitive(GTK_WIDGET(item)) ? "" : " (grau)"));
  }
  return out;
}

void schliessen(GtkMenuShell* menu) {
  gtk_menu_shell_deactivate(menu);
  window_test::spin_until([] { return shown_menu() == nullptr; });
}

// Chooses the item with a click, as the user would.
bool waehle(GtkMenuShell* menu, const std::string& label) {
  GtkMenuItem* item = menu_test::item(menu, label);
  return item && menu_test::click(GTK_WIDGET(item)) && window_test::spin_until([] { return shown_menu() == nullptr; });
}

class Kontextmenue : public testing::Test {
 protected:
  void SetUp() override {
    portal().add_page("/kontext", seite());
    portal().add_page("/ziel", "<!DOCTYPE html><title>Ziel</title><p>Angekommen");
    ASSERT_TRUE(app_test::open_page(portal().url("/kontext")));
    ASSERT_TRUE(app_test::focus_main_window());
    window_test::clear_opener_calls();
  }
  void TearDown() override {
    if (GtkMenuShell* menu = shown_menu()) schliessen(menu);
  }
};

TEST_F(Kontextmenue, EinLinkDesPortalsOeffnetSichImFensterDurchDenWaechter) {
  GtkMenuShell* menu = kontextmenue_an("intern");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(zeilen(menu), (Zeilen{"Link öffnen", "Link-Adresse kopieren"}));
  app_test::screenshot_if_asked("kontextmenue-link");

  const unsigned geladen = app_test::finished_loads();
  const std::uint64_t wachen = window_test::watches_taken();
  ASSERT_TRUE(waehle(menu, "Link öffnen"));
  EXPECT_TRUE(app_test::wait_for_page(portal().url("/ziel"), geladen));
  EXPECT_EQ(window_test::watches_taken(), wachen + 1);
  EXPECT_TRUE(window_test::opener_calls().empty());
}

// A link that asks for a new window opens in this one, as its click would.
TEST_F(Kontextmenue, EinLinkFuerEinNeuesFensterOeffnetSichImFenster) {
  GtkMenuShell* menu = kontextmenue_an("neu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(zeilen(menu), (Zeilen{"Link öffnen", "Link-Adresse kopieren"}));

  const unsigned geladen = app_test::finished_loads();
  ASSERT_TRUE(waehle(menu, "Link öffnen"));
  EXPECT_TRUE(app_test::wait_for_page(portal().url("/ziel"), geladen));
  EXPECT_EQ(window_test::shown_toplevels().size(), 1u);
}

TEST_F(Kontextmenue, EinExternerLinkGehtAnDasSystem) {
  GtkMenuShell* menu = kontextmenue_an("extern");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(zeilen(menu), (Zeilen{"Link öffnen", "Link-Adresse kopieren"}));

  ASSERT_TRUE(waehle(menu, "Link öffnen"));
  EXPECT_EQ(app_test::opened_after(0), kExtern);
  window_test::spin_for(std::chrono::milliseconds(300));
  EXPECT_EQ(app_test::shown_address(), portal().url("/kontext"));
}

TEST_F(Kontextmenue, LinkAdresseKopierenLegtDieAdresseInDieZwischenablage) {
  GtkClipboard* ablage = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(ablage, "", -1);
  GtkMenuShell* menu = kontextmenue_an("extern");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(waehle(menu, "Link-Adresse kopieren"));
  EXPECT_TRUE(window_test::spin_until([&] {
    gchar* text = gtk_clipboard_wait_for_text(ablage);
    const bool da = text && std::string(text) == kExtern;
    g_free(text);
    return da;
  }));
  EXPECT_TRUE(window_test::opener_calls().empty());
}

TEST_F(Kontextmenue, EinfacherTextBietetNurDenVerlaufUndNeuLaden) {
  GtkMenuShell* menu = kontextmenue_an("text");
  ASSERT_NE(menu, nullptr);
  // Back from here to the page before; nothing ahead.
  EXPECT_EQ(zeilen(menu), (Zeilen{"Zurück", "Vorwärts (grau)", "Seite neu laden"}));
  app_test::screenshot_if_asked("kontextmenue-text");

  portal().clear_requests();
  const std::uint64_t wachen = window_test::watches_taken();
  ASSERT_TRUE(waehle(menu, "Seite neu laden"));
  EXPECT_TRUE(portal().wait_for_request("/kontext"));
  EXPECT_TRUE(window_test::spin_until([&] { return window_test::watches_taken() == wachen + 1; }));
}

// A page the user muted: its second alert in a row, answered with the box ticked.
bool stumm_geschaltet() {
  for (const bool stumm : {false, true}) {
    webkit_web_view_evaluate_javascript(app_test::main_view(), "alert('Noch einmal')", -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    if (!window_test::spin_until([] { return !window_test::message_dialogs().empty(); })) return false;
    GtkMessageDialog* dialog = window_test::message_dialogs().back();
    GtkWidget* box = window_test::find_widget(GTK_WIDGET(dialog), GTK_TYPE_CHECK_BUTTON);
    if ((box != nullptr) != stumm) return false;
    if (box) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), TRUE);
    if (!window_test::click_button(GTK_DIALOG(dialog), "OK") ||
        !window_test::spin_until([] { return window_test::message_dialogs().empty(); })) {
      return false;
    }
  }
  return true;
}

// Choosing where to go in the menu is the user going elsewhere: the page
// that follows shows its dialogs again.
struct Weg {
  const char* name;
  const char* element;
  const char* eintrag;
  const char* ziel;
};

class KontextmenueNachDemStummschalten : public Kontextmenue, public testing::WithParamInterface<Weg> {
 protected:
  void SetUp() override {
    Kontextmenue::SetUp();
    // The user's own way to the page: no dialog before counts.
    ASSERT_TRUE(app_test::go_to_page(portal().url("/kontext")));
  }
};

TEST_P(KontextmenueNachDemStummschalten, EndetDieStummschaltung) {
  ASSERT_TRUE(stumm_geschaltet());
  GtkMenuShell* menu = kontextmenue_an(GetParam().element);
  ASSERT_NE(menu, nullptr);
  const unsigned geladen = app_test::finished_loads();
  ASSERT_TRUE(waehle(menu, GetParam().eintrag));
  ASSERT_TRUE(app_test::wait_for_page(portal().url(GetParam().ziel), geladen));

  webkit_web_view_evaluate_javascript(app_test::main_view(), "alert('Wieder da')", -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  ASSERT_TRUE(window_test::spin_until([] { return !window_test::message_dialogs().empty(); }))
      << "the page stayed muted";
  GtkMessageDialog* dialog = window_test::message_dialogs().back();
  EXPECT_EQ(window_test::find_widget(GTK_WIDGET(dialog), GTK_TYPE_CHECK_BUTTON), nullptr);
  EXPECT_TRUE(window_test::click_button(GTK_DIALOG(dialog), "OK"));
}

INSTANTIATE_TEST_SUITE_P(Eintraege, KontextmenueNachDemStummschalten,
                         testing::Values(Weg{"NeuLaden", "text", "Seite neu laden", "/kontext"},
                                         Weg{"LinkOeffnen", "intern", "Link öffnen", "/ziel"}),
                         zeltir::test::CaseName());

// The click puts the caret into the field: nothing is selected to cut or copy.
TEST_F(Kontextmenue, EinTextfeldBietetDieBearbeitung) {
  GtkMenuShell* menu = kontextmenue_an("feld");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(zeilen(menu), (Zeilen{"Ausschneiden (grau)", "Kopieren (grau)", "Einfügen", "---", "Alles auswählen"}));
}

TEST_F(Kontextmenue, MarkierterTextLaesstSichKopieren) {
  app_test::in_page("getSelection().selectAllChildren(document.getElementById('text'))");
  GtkMenuShell* menu = kontextmenue_an("text");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(zeilen(menu), (Zeilen{"Kopieren"}));
  app_test::screenshot_if_asked("kontextmenue-markiert");

  GtkClipboard* ablage = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(ablage, "", -1);
  ASSERT_TRUE(waehle(menu, "Kopieren"));
  EXPECT_TRUE(window_test::spin_until([&] {
    gchar* text = gtk_clipboard_wait_for_text(ablage);
    const bool da = text && std::string(text) == "Einfacher Text ohne Verweis";
    g_free(text);
    return da;
  }));
}

// What the letter field holds.
std::string brief() { return app_test::in_page("document.getElementById('brief').value"); }

// Typed into the letter field by the keyboard, as the user writes: the
// engine checks each word as it is finished.
bool schreibe(const std::string& text) {
  app_test::in_page("{ const b = document.getElementById('brief'); b.value = ''; b.focus(); } 0");
  return app_test::run_program({"xdotool", "type", "--delay", "20", text}).has_value() &&
         window_test::spin_until([&] { return brief() == text; });
}

// The items before the first separator: the engine's suggestions.
Zeilen vorschlaege(const Zeilen& zeilen) { return Zeilen(zeilen.begin(), std::find(zeilen.begin(), zeilen.end(), "---")); }

// With the German dictionary of the set-up. The engine offers suggestions
// for the word under the pointer; adding it to the dictionary or ignoring it
// takes the word selected, as this engine has it on Linux.
TEST_F(Kontextmenue, EinFalschGeschriebenesWortBietetDeutscheVorschlaegeNebenDerBearbeitung) {
  ASSERT_TRUE(schreibe("Rechnnung "));
  GtkMenuShell* menu = kontextmenue_an("brief");
  ASSERT_NE(menu, nullptr);
  const Zeilen gezeigt = zeilen(menu);
  const Zeilen angeboten = vorschlaege(gezeigt);
  EXPECT_NE(std::find(angeboten.begin(), angeboten.end(), "Rechnung"), angeboten.end()) << testing::PrintToString(gezeigt);
  Zeilen erwartet = angeboten;
  for (const char* zeile : {"---", "Ignorieren (grau)", "Zum Wörterbuch hinzufügen (grau)", "---",
                            "Ausschneiden (grau)", "Kopieren (grau)", "Einfügen", "---", "Alles auswählen"}) {
    erwartet.emplace_back(zeile);
  }
  EXPECT_EQ(gezeigt, erwartet);
  app_test::screenshot_if_asked("kontextmenue-rechtschreibung");
  ASSERT_TRUE(waehle(menu, "Rechnung"));
  EXPECT_TRUE(window_test::spin_until([] { return brief() == "Rechnung "; })) << brief();
}

TEST_F(Kontextmenue, EinMarkiertesFalschesWortKommtInsWoerterbuch) {
  ASSERT_TRUE(schreibe("Zeltirkonto "));
  ASSERT_TRUE(klick_an("brief", "1", "2"));  // a double click selects the word
  GtkMenuShell* menu = kontextmenue_an("brief");
  ASSERT_NE(menu, nullptr);
  const Zeilen gezeigt = zeilen(menu);
  EXPECT_NE(std::find(gezeigt.begin(), gezeigt.end(), "Ignorieren"), gezeigt.end()) << testing::PrintToString(gezeigt);
  ASSERT_TRUE(waehle(menu, "Zum Wörterbuch hinzufügen")) << testing::PrintToString(gezeigt);

  ASSERT_TRUE(schreibe("Zeltirkonto "));
  menu = kontextmenue_an("brief");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(zeilen(menu), (Zeilen{"Ausschneiden (grau)", "Kopieren (grau)", "Einfügen", "---", "Alles auswählen"}));
}

TEST_F(Kontextmenue, EinBildLaesstSichNurKopieren) {
  GtkMenuShell* menu = kontextmenue_an("bild");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(zeilen(menu), (Zeilen{"Bild kopieren"}));
}

}  // namespace
