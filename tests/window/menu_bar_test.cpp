// The product's menu bar as the user sees it: its menus, items, labels and
// shortcuts in the main window, and the "Ansicht" menu opened by a click.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app_display.hpp"
#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

// "label [shortcut]" for every item of a menu, "---" for a separator.
std::vector<std::string> lines_of(GtkMenuShell* menu) {
  std::vector<std::string> lines;
  for (GtkMenuItem* item : menu_test::items_of(menu)) {
    if (GTK_IS_SEPARATOR_MENU_ITEM(item)) {
      lines.emplace_back("---");
      continue;
    }
    std::string line = menu_test::label_of(item);
    const std::string shortcut = menu_test::shortcut_of(item);
    if (!shortcut.empty()) line += " [" + shortcut + "]";
    lines.push_back(line);
  }
  return lines;
}

TEST(Menueleiste, HatDieVierMenuesInIhrerOrdnung) {
  GtkMenuShell* bar = menu_test::menu_bar(app_test::main_window());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(lines_of(bar), (std::vector<std::string>{"ZELTIR HUB", "Bearbeiten", "Ansicht", "Fenster"}));
  // Each opens with Alt and its first letter.
  std::vector<guint> keys;
  for (GtkMenuItem* title : menu_test::items_of(bar)) keys.push_back(menu_test::mnemonic_of(title));
  EXPECT_EQ(keys, (std::vector<guint>{GDK_KEY_z, GDK_KEY_b, GDK_KEY_a, GDK_KEY_f}));
}

struct MenuLines {
  std::string name;  // of the test case
  std::string title;
  std::vector<std::string> lines;
};

void PrintTo(const MenuLines& menu, std::ostream* out) { *out << menu.title; }

class MenueInhalt : public testing::TestWithParam<MenuLines> {};

// The shortcuts as GTK shows them beside the items. Hiding the application
// has nothing to do on this platform beside minimising and is not shown.
// Back and forward follow the history (menu_history_test.cpp); every other
// item can always be chosen.
TEST_P(MenueInhalt, ZeigtSeineEintraegeMitKuerzeln) {
  GtkMenuShell* menu = menu_test::submenu(app_test::main_window(), GetParam().title);
  ASSERT_NE(menu, nullptr) << GetParam().title;
  EXPECT_EQ(lines_of(menu), GetParam().lines);
  for (GtkMenuItem* item : menu_test::items_of(menu)) {
    const std::string label = menu_test::label_of(item);
    // These follow the page: nowhere to go, nothing loading, no download.
    if (label == "Zurück" || label == "Vorwärts" || label == "Laden abbrechen" || label == "Download abbrechen") continue;
    EXPECT_TRUE(gtk_widget_get_sensitive(GTK_WIDGET(item))) << label;
    EXPECT_FALSE(GTK_IS_CHECK_MENU_ITEM(item)) << menu_test::label_of(item);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Menues, MenueInhalt,
    testing::Values(MenuLines{"Programm", "ZELTIR HUB",
                              {"Über ZELTIR HUB", "---", "Drucken … [Ctrl+P]", "---",
                               "ZELTIR HUB beenden [Ctrl+Q]"}},
                    MenuLines{"Bearbeiten", "Bearbeiten",
                              {"Rückgängig [Ctrl+Z]", "Wiederholen [Shift+Ctrl+Z]", "---", "Ausschneiden [Ctrl+X]",
                               "Kopieren [Ctrl+C]", "Einfügen [Ctrl+V]", "Alles auswählen [Ctrl+A]", "---",
                               "Suchen … [Ctrl+F]"}},
                    MenuLines{"Ansicht", "Ansicht",
                              {"Zurück [Alt+Left]", "Vorwärts [Alt+Right]", "---", "Seite neu laden [Ctrl+R]",
                               "Ohne Cache neu laden [Shift+Ctrl+R]", "Laden abbrechen [Escape]",
                               "Download abbrechen", "Zur Startseite [Shift+Ctrl+H]", "---", "Vergrößern [Ctrl++]", "Verkleinern [Ctrl+-]",
                               "Originalgröße (100 %) [Ctrl+0]"}},
                    MenuLines{"Fenster", "Fenster",
                              {"Minimieren [Ctrl+M]", "Vollbild [F11]", "Fenster schließen [Ctrl+W]"}}),
    zeltir::test::CaseName());

TEST(Menueleiste, AltBOeffnetBearbeiten) {
  ASSERT_TRUE(app_test::focus_main_window());
  GtkMenuShell* bar = menu_test::menu_bar(app_test::main_window());
  GtkWidget* bearbeiten = GTK_WIDGET(menu_test::submenu(app_test::main_window(), "Bearbeiten"));
  ASSERT_NE(bearbeiten, nullptr);

  window_test::press_key(app_test::main_window(), GDK_KEY_b, GDK_MOD1_MASK);

  EXPECT_TRUE(window_test::spin_until([&] { return gtk_widget_get_mapped(bearbeiten); }));
  app_test::screenshot_if_asked("bearbeiten");
  gtk_menu_shell_deactivate(bar);
  EXPECT_TRUE(window_test::spin_until([&] { return !gtk_widget_get_mapped(bearbeiten); }));
}

TEST(Menueleiste, KlickAufAnsichtOeffnetDasMenue) {
  window_test::portal().add_page("/", "<!DOCTYPE html><title>Portal</title><h1>Kundenportal</h1>");
  ASSERT_TRUE(app_test::open_page(window_test::portal().base_url()));
  GtkMenuShell* bar = menu_test::menu_bar(app_test::main_window());
  GtkMenuItem* ansicht = menu_test::item(bar, "Ansicht");
  ASSERT_NE(ansicht, nullptr);
  GtkWidget* menu = gtk_menu_item_get_submenu(ansicht);
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(ansicht)); }));
  ASSERT_TRUE(app_test::focus_main_window());
  ASSERT_TRUE(menu_test::click(GTK_WIDGET(ansicht)));
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_widget_get_mapped(menu); }));
  // Both items are on screen.
  for (GtkMenuItem* item : menu_test::items_of(GTK_MENU_SHELL(menu))) {
    EXPECT_TRUE(gtk_widget_get_mapped(GTK_WIDGET(item))) << menu_test::label_of(item);
  }
  app_test::screenshot_if_asked("ansicht");
  gtk_menu_shell_deactivate(bar);
  EXPECT_TRUE(window_test::spin_until([&] { return !gtk_widget_get_mapped(menu); }));
}

}  // namespace
