// "Suchen …" (Ctrl+F): the find bar above the page, typed into from the
// display's keyboard. It finds and counts the matches, steps through them
// with Enter, Shift+Enter, Ctrl+G and Shift+Ctrl+G, and Esc closes it.
#include <gtest/gtest.h>

#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::portal;

constexpr const char* kSeite =
    "<!DOCTYPE html><title>Suche</title><p id=erste>Rechnung März</p><p id=mahnung>Mahnung</p>"
    "<p id=zweite>Rechnung April</p>";

GtkSearchBar* suchleiste() {
  return GTK_SEARCH_BAR(window_test::find_widget(GTK_WIDGET(app_test::main_window()), GTK_TYPE_SEARCH_BAR));
}

GtkEntry* suchfeld() {
  return GTK_ENTRY(window_test::find_widget(GTK_WIDGET(suchleiste()), GTK_TYPE_SEARCH_ENTRY));
}

// Open, and its entry on screen to type into.
bool offen() { return gtk_search_bar_get_search_mode(suchleiste()) && gtk_widget_get_mapped(GTK_WIDGET(suchfeld())); }

// The texts the bar shows beside its entry.
std::string anzahl() {
  GtkWidget* label = window_test::find_widget(GTK_WIDGET(suchleiste()), GTK_TYPE_LABEL);
  return label ? gtk_label_get_text(GTK_LABEL(label)) : "";
}

// The id of the paragraph the page's selection (the found match) is in.
std::string treffer_in() {
  return app_test::in_page(
      "(() => { const s = getSelection(); return s.rangeCount ? s.anchorNode.parentElement.id : ''; })()");
}

class Suchen : public testing::Test {
 protected:
  void SetUp() override {
    portal().add_page("/suche", kSeite);
    ASSERT_TRUE(app_test::open_page(portal().url("/suche")));
    ASSERT_TRUE(app_test::focus_main_window());
  }
  void TearDown() override {
    gtk_search_bar_set_search_mode(suchleiste(), FALSE);
    gtk_entry_set_text(suchfeld(), "");
  }
};

TEST_F(Suchen, StrgFOeffnetDieLeisteFindetZaehltUndEscSchliesst) {
  ASSERT_NE(suchleiste(), nullptr);
  EXPECT_FALSE(offen());

  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  EXPECT_TRUE(window_test::spin_until([] { return gtk_widget_has_focus(GTK_WIDGET(suchfeld())); }));

  ASSERT_TRUE(app_test::run_program({"xdotool", "type", "--delay", "20", "rechnung"}));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "2 Treffer"; })) << anzahl();
  EXPECT_TRUE(window_test::spin_until([] { return treffer_in() == "erste"; })) << treffer_in();
  app_test::screenshot_if_asked("suchleiste");

  ASSERT_TRUE(app_test::type_keys("Escape"));
  EXPECT_TRUE(window_test::spin_until([] { return !gtk_search_bar_get_search_mode(suchleiste()); }));
  EXPECT_EQ(anzahl(), "");
  EXPECT_TRUE(window_test::spin_until([] { return gtk_widget_has_focus(GTK_WIDGET(app_test::main_view())); }));
}

// The button with this tooltip in `root`, or nullptr.
GtkWidget* knopf(GtkWidget* root, const std::string& tooltip) {
  gchar* text = gtk_widget_get_tooltip_text(root);
  const bool gefunden = GTK_IS_BUTTON(root) && text && tooltip == text;
  g_free(text);
  if (gefunden) return root;
  if (!GTK_IS_CONTAINER(root)) return nullptr;
  GList* kinder = gtk_container_get_children(GTK_CONTAINER(root));
  GtkWidget* found = nullptr;
  for (GList* k = kinder; k && !found; k = k->next) found = knopf(GTK_WIDGET(k->data), tooltip);
  g_list_free(kinder);
  return found;
}

TEST_F(Suchen, SucheSchliessenSchliesstDieLeiste) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Bearbeiten", "Suchen …"));
  ASSERT_TRUE(window_test::spin_until(offen));
  GtkWidget* schliessen = knopf(GTK_WIDGET(suchleiste()), "Suche schließen");
  ASSERT_NE(schliessen, nullptr);
  ASSERT_TRUE(menu_test::click(schliessen));
  EXPECT_TRUE(window_test::spin_until([] { return !gtk_search_bar_get_search_mode(suchleiste()); }));
  EXPECT_TRUE(window_test::spin_until([] { return gtk_widget_has_focus(GTK_WIDGET(app_test::main_view())); }));
}

TEST_F(Suchen, EnterUndStrgGGehenVorUmschaltZurueck) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Bearbeiten", "Suchen …"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::run_program({"xdotool", "type", "--delay", "20", "Rechnung"}));
  ASSERT_TRUE(window_test::spin_until([] { return treffer_in() == "erste"; })) << treffer_in();

  for (const auto& [tasten, absatz] : {std::pair{"Return", "zweite"}, std::pair{"shift+Return", "erste"},
                                       std::pair{"ctrl+g", "zweite"}, std::pair{"ctrl+g", "erste"},
                                       std::pair{"shift+ctrl+g", "zweite"}}) {
    ASSERT_TRUE(app_test::type_keys(tasten));
    EXPECT_TRUE(window_test::spin_until([&] { return treffer_in() == absatz; })) << tasten << ": " << treffer_in();
  }
}

// While the entry has the focus, the editing keys work on the entry, not on
// the page behind it.
TEST_F(Suchen, BearbeitenWirktImSuchfeld) {
  GtkClipboard* ablage = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  // Lower case: the match the page selects reads "Rechnung".
  ASSERT_TRUE(app_test::run_program({"xdotool", "type", "--delay", "20", "rechnung"}));
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "2 Treffer"; })) << anzahl();

  ASSERT_TRUE(app_test::type_keys("ctrl+a"));
  ASSERT_TRUE(app_test::type_keys("ctrl+c"));
  EXPECT_TRUE(window_test::spin_until([&] {
    gchar* text = gtk_clipboard_wait_for_text(ablage);
    const bool da = text && std::string(text) == "rechnung";
    g_free(text);
    return da;
  }));

  gtk_clipboard_set_text(ablage, "Mahnung", -1);
  ASSERT_TRUE(app_test::type_keys("ctrl+a"));
  ASSERT_TRUE(app_test::type_keys("ctrl+v"));
  EXPECT_TRUE(window_test::spin_until([] { return std::string(gtk_entry_get_text(suchfeld())) == "Mahnung"; }));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "1 Treffer"; })) << anzahl();
}

TEST_F(Suchen, EineNeueSeiteWirdNeuDurchsucht) {
  portal().add_page("/andere", "<!DOCTYPE html><title>Andere</title><p id=einzige>Rechnung Mai</p>");
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::run_program({"xdotool", "type", "--delay", "20", "Rechnung"}));
  ASSERT_TRUE(window_test::spin_until([] { return anzahl() == "2 Treffer"; })) << anzahl();

  ASSERT_TRUE(app_test::open_page(portal().url("/andere")));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "1 Treffer"; })) << anzahl();
  EXPECT_TRUE(window_test::spin_until([] { return treffer_in() == "einzige"; })) << treffer_in();
}

// Counting ends at 1000.
TEST_F(Suchen, SehrVieleTrefferZaehltDieLeisteNichtAus) {
  std::string viele = "<!DOCTYPE html><title>Viele</title><p>";
  for (int i = 0; i < 1200; ++i) viele += "Posten ";
  portal().add_page("/viele", viele);
  ASSERT_TRUE(app_test::open_page(portal().url("/viele")));
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::run_program({"xdotool", "type", "--delay", "20", "Posten"}));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "Über 1000 Treffer"; })) << anzahl();
}

TEST_F(Suchen, OhneTrefferSagtDieLeisteEs) {
  ASSERT_TRUE(app_test::type_keys("ctrl+f"));
  ASSERT_TRUE(window_test::spin_until(offen));
  ASSERT_TRUE(app_test::run_program({"xdotool", "type", "--delay", "20", "Quittung"}));
  EXPECT_TRUE(window_test::spin_until([] { return anzahl() == "Kein Treffer"; })) << anzahl();
}

}  // namespace
