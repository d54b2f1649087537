// "Suchen …" (Ctrl+F): the find bar above the page, typed into from the
// display's keyboard. It finds and counts the matches and says which one is
// selected, steps through them with Enter, Shift+Enter, Ctrl+G, Shift+Ctrl+G,
// F3 and Shift+F3, Esc closes it, and it opens again with the last search.
#include <gtest/gtest.h>

#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "shown_page.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::portal;

// The expected counts rest on these texts: "Rechnung" is in two paragraphs, "Mahnung" in one and
// "nung" in all three. The ids tell which paragraph holds the selected match.
constexpr const char* kSeite =
    "<!DOCTYPE html><title>Suche</title><p id=erste>Rechnung März</p><p id=mahnung>Mahnung</p>"
    "<p id=zweite>Rechnung April</p>";

// Looked up in the main window at each call, so no test keeps a pointer to the bar.
GtkSearchBar* suchleiste() {
  return GTK_SEARCH_BAR(window_test::find_widget(GTK_WIDGET(app_test::main_window()), GTK_TYPE_SEARCH_BAR));
}

// A search entry is a kind of GtkEntry, so the plain entry functions read and set its text.
GtkEntry* suchfeld() {
  return GTK_ENTRY(window_test::find_widget(GTK_WIDGET(suchleiste()), GTK_TYPE_SEARCH_ENTRY));
}

// Open, and its entry on screen to type into.
bool offen() { return gtk_search_bar_get_search_mode(suchleiste()) && gtk_widget_get_mapped(GTK_WIDGET(suchfeld())); }

// The texts the bar shows beside its entry.
std::string anzahl() {
  // Takes the first label found in the bar. With no label the result is empty, the same as for a
  // label without text.
  GtkWidget* label = window_test::find_widget(GTK_WIDGET(suchleiste()), GTK_TYPE_LABEL);
  return label ? gtk_label_get_text(GTK_LABEL(label)) : "";
}

// The id of the paragraph the page's selection (the found match) is in.
std::string treffer_in() {
  // A match starts in a text node, so the paragraph is that node's parent element. Without a
  // selection the script gives an empty string instead of failing on a missing node.
  return app_test::in_page(
      "(() => { const s = getSelection(); return s.rangeCount ? s.anchorNode.parentElement.id : ''; })()");
}

class Suchen : public app_test::ShownPage {
 protected:
  Suchen() : ShownPage("/suche", kSeite) {}
  void TearDown() override {
    gtk_search_bar_set_search_mode(suchleiste(), FALSE);
    gtk_entry_set_text(suchfeld(), "");
  }
};

TEST_F(Suchen, StrgFOeffnetDieLeisteFindetZaehltUndEscSchliesst) {
  // Checked before offen(), which reads the bar and its entry.
  ASSERT_NE(suchleiste(), nullptr);
  EXPECT_FALSE(offen());

  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  // The keys go to whatever has the focus on the display, so typing waits until the entry is on
  // screen.
  ASSERT_TRUE(window_test::spin_until(offen));
  EXPECT_TRUE(window_test::spin_until([] { return gtk_widget_has_focus(GTK_WIDGET(suchfeld())); }));

  ASSERT_TRUE(app_test::type_text("rechnung"));
  // Typed in lower case, the search still finds both "Rechnung" paragraphs: case does not matter.
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 2"; })) << anzahl();
  EXPECT_TRUE(window_test::spin_until([] { return treffer_in() == "erste"; })) << treffer_in();
  app_test::screenshot_if_asked("suchleiste");

  ASSERT_TRUE(app_test::type_keys("Escape"));
  EXPECT_TRUE(window_test::spin_until([] { return !gtk_search_bar_get_search_mode(suchleiste()); }));
  // Read without waiting: once the bar has left search mode, the count must already be gone.
  EXPECT_EQ(anzahl(), "");
  // Closing gives the keyboard back to the page.
  EXPECT_TRUE(window_test::spin_until([] { return gtk_widget_has_focus(GTK_WIDGET(app_test::main_view())); }));
}

// The button with this tooltip in `root`, or nullptr.
GtkWidget* knopf(GtkWidget* root, const std::string& tooltip) {
  // Searches depth first, the widget itself before its children. The tooltip is a copy that must
  // be freed on every path, so the comparison is kept in a flag first; a widget without a tooltip
  // gives null.
  gchar* text = gtk_widget_get_tooltip_text(root);
  const bool gefunden = GTK_IS_BUTTON(root) && text && tooltip == text;
  g_free(text);
  if (gefunden) return root;
  if (!GTK_IS_CONTAINER(root)) return nullptr;
  // The list belongs to the caller but the widgets in it do not, so only the list is freed. The
  // loop ends at the first button found.
  GList* kinder = gtk_container_get_children(GTK_CONTAINER(root));
  GtkWidget* found = nullptr;
  for (GList* k = kinder; k && !found; k = k->next) found = knopf(GTK_WIDGET(k->data), tooltip);
  g_list_free(kinder);
  return found;
}

// The bar slides in: a pointer sent to the button before it has arrived
// clicks where the button was.
bool ganz_offen() {
  GtkWidget* einblender = window_test::find_widget(GTK_WIDGET(suchleiste()), GTK_TYPE_REVEALER);
  return offen() && einblender != nullptr && gtk_revealer_get_child_revealed(GTK_REVEALER(einblender));
}

TEST_F(Suchen, SucheSchliessenSchliesstDieLeiste) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Bearbeiten", "Suchen …"));
  ASSERT_TRUE(window_test::spin_until(ganz_offen));
  GtkWidget* schliessen = knopf(GTK_WIDGET(suchleiste()), "Suche schließen");
  ASSERT_NE(schliessen, nullptr);
  ASSERT_TRUE(menu_test::click(schliessen));
  EXPECT_TRUE(window_test::spin_until([] { return !gtk_search_bar_get_search_mode(suchleiste()); }));
  EXPECT_TRUE(window_test::spin_until([] { return gtk_widget_has_focus(GTK_WIDGET(app_test::main_view())); }));
}

TEST_F(Suchen, EnterUndStrgGGehenVorUmschaltZurueck) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Bearbeiten", "Suchen …"));
  ASSERT_TRUE(window_test::spin_until(offen));
  // In all three paragraphs.
  ASSERT_TRUE(app_test::type_text("nung"));
  // The steps below are relative, so the search must have settled on the first match before the
  // first key is sent.
  ASSERT_TRUE(window_test::spin_until([] { return treffer_in() == "erste"; })) << treffer_in();
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 3"; })) << anzahl();

  // The position follows the steps and wraps around with the search.
  struct Schritt {
    // Key names joined with "+", as type_keys() takes them.
    const char* tasten;
    // Id of the paragraph the selection must be in after the step.
    const char* absatz;
    // What the bar must show after the step.
    const char* stelle;
  };
  // Each row starts where the one before ended, so the order matters. By position the walk goes 1,
  // 2, 1, 3, 1, 2, 1, 2, 1, 3: back from the first match wraps to the last, and forward from the
  // last wraps to the first.
  for (const auto& [tasten, absatz, stelle] :
       {Schritt{"Return", "mahnung", "2 von 3"}, Schritt{"shift+Return", "erste", "1 von 3"},
        Schritt{"shift+Return", "zweite", "3 von 3"}, Schritt{"ctrl+g", "erste", "1 von 3"},
        Schritt{"ctrl+g", "mahnung", "2 von 3"}, Schritt{"shift+ctrl+g", "erste", "1 von 3"},
        Schritt{"F3", "mahnung", "2 von 3"}, Schritt{"shift+F3", "erste", "1 von 3"},
        Schritt{"shift+F3", "zweite", "3 von 3"}}) {
    ASSERT_TRUE(app_test::type_keys(tasten));
    // Selection and count are both awaited before the next key, so one step cannot be mistaken for
    // another.
    EXPECT_TRUE(window_test::spin_until([&] { return treffer_in() == absatz; })) << tasten << ": " << treffer_in();
    EXPECT_TRUE(window_test::spin_until([&] { return anzahl() == stelle; })) << tasten << ": " << anzahl();
  }
  app_test::screenshot_if_asked("suchleiste_stelle");
}

// The page removes matches while the bar is open: the next step counts
// again, so the bar never names matches that are gone.
TEST_F(Suchen, DerNaechsteSchrittZaehltNeuWennDieSeiteTrefferEntfernt) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Bearbeiten", "Suchen …"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::type_text("nung"));
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 3"; })) << anzahl();
  ASSERT_TRUE(app_test::type_keys("Return"));
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "2 von 3"; })) << anzahl();

  ASSERT_EQ(app_test::in_page("document.getElementById('mahnung').remove(); document.getElementById('zweite').remove();"
                              " 'entfernt'"),
            "entfernt");
  ASSERT_TRUE(app_test::type_keys("Return"));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 1"; })) << anzahl();
  EXPECT_TRUE(window_test::spin_until([] { return treffer_in() == "erste"; })) << treffer_in();
}

// While the entry has the focus, the editing keys work on the entry, not on
// the page behind it.
TEST_F(Suchen, BearbeitenWirktImSuchfeld) {
  GtkClipboard* ablage = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  // Lower case: the match the page selects reads "Rechnung".
  ASSERT_TRUE(app_test::type_text("rechnung"));
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 2"; })) << anzahl();

  // Selects the entry's text; were the page to take the keys, the copy would not be the lower-case
  // word.
  ASSERT_TRUE(app_test::type_keys("ctrl+a"));
  ASSERT_TRUE(app_test::type_keys("ctrl+c"));
  EXPECT_TRUE(window_test::spin_until([&] {
    // Null while the clipboard holds no text, so it is tested before a string is made of it.
    gchar* text = gtk_clipboard_wait_for_text(ablage);
    const bool da = text && std::string(text) == "rechnung";
    g_free(text);
    return da;
  }));

  // Set by the test itself, so that the paste brings a word that differs from the one just copied.
  gtk_clipboard_set_text(ablage, "Mahnung", -1);
  // Selected again so that the paste replaces the old word instead of adding to it.
  ASSERT_TRUE(app_test::type_keys("ctrl+a"));
  ASSERT_TRUE(app_test::type_keys("ctrl+v"));
  EXPECT_TRUE(window_test::spin_until([] { return std::string(gtk_entry_get_text(suchfeld())) == "Mahnung"; }));
  // Pasting starts a new search as typing does: "Mahnung" is on the page once.
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 1"; })) << anzahl();
}

TEST_F(Suchen, EineNeueSeiteWirdNeuDurchsucht) {
  portal().add_page("/andere", "<!DOCTYPE html><title>Andere</title><p id=einzige>Rechnung Mai</p>");
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::type_text("Rechnung"));
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 2"; })) << anzahl();

  // The bar stays open and nothing more is typed, so the new count and selection show that the
  // search was repeated on the new page.
  ASSERT_TRUE(app_test::open_page(portal().url("/andere")));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 1"; })) << anzahl();
  EXPECT_TRUE(window_test::spin_until([] { return treffer_in() == "einzige"; })) << treffer_in();
}

// Counting ends at 1000.
TEST_F(Suchen, SehrVieleTrefferZaehltDieLeisteNichtAus) {
  std::string viele = "<!DOCTYPE html><title>Viele</title><p>";
  // 1200 matches lie well above the limit, so the bar shows words in place of a position and a
  // total.
  for (int i = 0; i < 1200; ++i) viele += "Posten ";
  portal().add_page("/viele", viele);
  ASSERT_TRUE(app_test::open_page(portal().url("/viele")));
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::type_text("Posten"));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "Über 1000 Treffer"; })) << anzahl();
}

// A new search starts from the top, wherever the last one stood.
TEST_F(Suchen, EineNeueSucheBeginntBeimErstenTreffer) {
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::type_text("Rechnung"));
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 2"; })) << anzahl();
  // Moves off the first match; otherwise a search that merely stayed put would pass as well.
  ASSERT_TRUE(app_test::type_keys("Return"));
  ASSERT_TRUE(window_test::spin_until([] { return treffer_in() == "zweite"; })) << treffer_in();

  // "Rechnun": the same two matches, counted from the first again.
  ASSERT_TRUE(app_test::type_keys("BackSpace"));
  EXPECT_TRUE(window_test::spin_until([] { return treffer_in() == "erste"; })) << treffer_in();
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 2"; })) << anzahl();
}

TEST_F(Suchen, OeffnetWiederMitDerLetztenSucheMarkiert) {
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::type_text("Mahnung"));
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 1"; })) << anzahl();
  ASSERT_TRUE(app_test::type_keys("Escape"));
  // The second Ctrl+F must meet a closed bar, or the test would not show it opening again.
  ASSERT_TRUE(window_test::spin_until([] { return !gtk_search_bar_get_search_mode(suchleiste()); }));

  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  EXPECT_EQ(std::string(gtk_entry_get_text(suchfeld())), "Mahnung");
  // Start values that no real selection has, so the checks below show that the call filled them
  // in.
  gint anfang = -1;
  gint ende = -1;
  // True only if some text is selected; 0 to 7 covers all seven letters of "Mahnung".
  EXPECT_TRUE(gtk_editable_get_selection_bounds(GTK_EDITABLE(suchfeld()), &anfang, &ende));
  EXPECT_EQ(anfang, 0);
  EXPECT_EQ(ende, 7);
  // Opening alone searches again: nothing has been typed since Ctrl+F.
  EXPECT_TRUE(window_test::spin_until([] { return treffer_in() == "mahnung"; })) << treffer_in();
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "1 von 1"; })) << anzahl();

  // Typing replaces the old search.
  ASSERT_TRUE(app_test::type_text("April"));
  // Had the old text not been selected, the entry would hold both words.
  EXPECT_TRUE(window_test::spin_until([] { return std::string(gtk_entry_get_text(suchfeld())) == "April"; }));
  EXPECT_TRUE(window_test::spin_until([] { return treffer_in() == "zweite"; })) << treffer_in();
}

TEST_F(Suchen, OhneTrefferSagtDieLeisteEs) {
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  // A word that is in none of the paragraphs; the bar says so in words, not with a count of zero.
  ASSERT_TRUE(app_test::type_text("Quittung"));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "Kein Treffer"; })) << anzahl();
}

}  // namespace
