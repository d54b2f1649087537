// The standard items that act on the window and the application, under a
// window manager: minimise, full screen and the about dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app_display.hpp"
#include "app_window.hpp"
#include "lib/konfiguration.hpp"
#include "shell/window_state_file.hpp"
#include "shell/window_state_json.hpp"
#include "support/app_application.hpp"
#include "menu_widgets.hpp"
#include "remote_keyboard.hpp"
#include "regeln/portal.hpp"
#include "support/window_test.hpp"

namespace {

GdkWindowState zustand() { return gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(app_test::main_window()))); }

bool hat(GdkWindowState wanted) { return (zustand() & wanted) != 0; }

class MenueFenster : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_test::focus_main_window());
  }
};

TEST_F(MenueFenster, MinimierenLegtDasFensterAb) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Fenster", "Minimieren"));
  EXPECT_TRUE(window_test::spin_until([] { return hat(GDK_WINDOW_STATE_ICONIFIED); }));

  gtk_window_deiconify(app_test::main_window());
  EXPECT_TRUE(window_test::spin_until([] { return !hat(GDK_WINDOW_STATE_ICONIFIED); }));
}

TEST_F(MenueFenster, VollbildSchaltetHinUndMitF11Zurueck) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Fenster", "Vollbild"));
  EXPECT_TRUE(window_test::spin_until([] { return hat(GDK_WINDOW_STATE_FULLSCREEN); }));

  window_test::press_key(app_test::main_window(), GDK_KEY_F11);
  EXPECT_TRUE(window_test::spin_until([] { return !hat(GDK_WINDOW_STATE_FULLSCREEN); }));
}

// The window-state file of this run, and its inode: each save replaces it.
std::filesystem::path zustandsdatei() {
  return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / zeltir::konfiguration().identity.identifier /
         ".window-state.json";
}

ino_t datei_nummer() {
  struct stat info {};
  return ::stat(zustandsdatei().c_str(), &info) == 0 ? info.st_ino : 0;
}

// Waits for the next save of the file; its full screen then.
std::optional<bool> gemerktes_vollbild_nach(ino_t vorher) {
  if (!window_test::spin_until([&] { return datei_nummer() != vorher; })) return std::nullopt;
  const auto text = shell::read_whole_file(zustandsdatei());
  const auto gemerkt = text ? shell::parse_window_state(*text) : std::nullopt;
  if (!gemerkt || gemerkt->count("main") == 0) return std::nullopt;
  return gemerkt->at("main").fullscreen;
}

// The user's full screen is remembered, a page's own (a click on its button
// that calls requestFullscreen) is not, so the next start does not come up
// in full screen.
TEST_F(MenueFenster, NurDasVollbildDesNutzersWirdGemerkt) {
  window_test::portal().add_page("/vollbild", "<!DOCTYPE html><title>Video</title>"
                                              "<button id=voll onclick='document.body.requestFullscreen()'>Groß</button>");
  ASSERT_TRUE(app_test::open_page(window_test::portal().url("/vollbild")));
  ino_t vorher = datei_nummer();
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Fenster", "Vollbild"));
  ASSERT_TRUE(window_test::spin_until([] { return hat(GDK_WINDOW_STATE_FULLSCREEN); }));
  EXPECT_EQ(gemerktes_vollbild_nach(vorher), true);
  vorher = datei_nummer();
  window_test::press_key(app_test::main_window(), GDK_KEY_F11);
  ASSERT_TRUE(window_test::spin_until([] { return !hat(GDK_WINDOW_STATE_FULLSCREEN); }));
  EXPECT_EQ(gemerktes_vollbild_nach(vorher), false);

  vorher = datei_nummer();
  ASSERT_TRUE(app_test::click("document.getElementById('voll')"));
  ASSERT_TRUE(window_test::spin_until([] { return hat(GDK_WINDOW_STATE_FULLSCREEN); }));
  EXPECT_EQ(gemerktes_vollbild_nach(vorher), false);

  ASSERT_EQ(app_test::in_page("(document.exitFullscreen(), 'ok')"), "ok");
  EXPECT_TRUE(window_test::spin_until([] { return !hat(GDK_WINDOW_STATE_FULLSCREEN); }));
}

GtkWidget* menueleiste() { return window_test::find_widget(GTK_WIDGET(app_test::main_window()), GTK_TYPE_MENU_BAR); }

bool leiste_sichtbar() { return gtk_widget_get_visible(menueleiste()); }

// Sends the pointer to (x, y) on the screen, which the window in full
// screen covers.
bool zeiger_auf(int x, int y) {
  if (app_test::on_wayland()) {
    return app_test::remote_pointer_by(-100000, -100000) && app_test::remote_pointer_by(x, y);
  }
  return app_test::run_program({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}).has_value();
}

// Full screen, with the pointer on the page; and back.
class MenueleisteImVollbild : public MenueFenster {
 protected:
  void SetUp() override {
    MenueFenster::SetUp();
    // A full screen of the test before may still be on its way out.
    ASSERT_TRUE(window_test::spin_until(
        [] { return !hat(GDK_WINDOW_STATE_FULLSCREEN) && groesse().first < bildschirm().width; }));
    vorher_ = groesse();
    ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Fenster", "Vollbild"));
    ASSERT_TRUE(window_test::spin_until([] { return hat(GDK_WINDOW_STATE_FULLSCREEN); }));
    // The page's place on the screen is read from the window at its full size.
    ASSERT_TRUE(window_test::spin_until([&] { return groesse().second == bildschirm().height; }));
  }
  void TearDown() override {
    if (hat(GDK_WINDOW_STATE_FULLSCREEN)) gtk_window_unfullscreen(app_test::main_window());
    // The next test finds the page at its size again.
    window_test::spin_until([this] {
      return !hat(GDK_WINDOW_STATE_FULLSCREEN) && groesse() == vorher_;
    });
  }
  static GdkRectangle bildschirm() {
    GdkRectangle flaeche{};
    gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 0), &flaeche);
    return flaeche;
  }
  static std::pair<int, int> groesse() {
    GtkWidget* seite = GTK_WIDGET(app_test::main_view());
    return {gtk_widget_get_allocated_width(seite), gtk_widget_get_allocated_height(seite)};
  }
  std::pair<int, int> vorher_;
};

TEST_F(MenueleisteImVollbild, IstWegUndKommtMitDemVerlassenWieder) {
  EXPECT_TRUE(window_test::spin_until([] { return !leiste_sichtbar(); }));
  app_test::screenshot_if_asked("fullscreen");
  window_test::press_key(app_test::main_window(), GDK_KEY_F11);
  ASSERT_TRUE(window_test::spin_until([] { return !hat(GDK_WINDOW_STATE_FULLSCREEN); }));
  EXPECT_TRUE(window_test::spin_until(leiste_sichtbar));
}

TEST_F(MenueleisteImVollbild, KommtAmOberenRandUndGehtDarunter) {
  ASSERT_TRUE(zeiger_auf(300, 400));
  ASSERT_TRUE(window_test::spin_until([] { return !leiste_sichtbar(); }));
  ASSERT_TRUE(zeiger_auf(300, 0));
  ASSERT_TRUE(window_test::spin_until(leiste_sichtbar));
  // On the bar it stays, so that it can be used.
  window_test::spin_until([] { return gtk_widget_get_allocated_height(menueleiste()) > 1; });
  ASSERT_TRUE(zeiger_auf(300, gtk_widget_get_allocated_height(menueleiste()) / 2));
  window_test::spin_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(leiste_sichtbar());
  ASSERT_TRUE(zeiger_auf(300, 400));
  EXPECT_TRUE(window_test::spin_until([] { return !leiste_sichtbar(); }));
}

TEST_F(MenueleisteImVollbild, F10OeffnetSieMitIhremErstenMenue) {
  ASSERT_TRUE(zeiger_auf(300, 400));
  ASSERT_TRUE(window_test::spin_until([] { return !leiste_sichtbar(); }));
  ASSERT_TRUE(app_test::type_keys("F10"));
  ASSERT_TRUE(window_test::spin_until(leiste_sichtbar));
  GtkWidget* erstes = gtk_menu_item_get_submenu(
      GTK_MENU_ITEM(window_test::find_widget(menueleiste(), GTK_TYPE_MENU_ITEM)));
  EXPECT_TRUE(window_test::spin_until([&] { return gtk_widget_get_visible(erstes); }));
  ASSERT_TRUE(app_test::type_keys("Escape"));
  EXPECT_TRUE(window_test::spin_until([&] { return !gtk_widget_get_visible(erstes) && !leiste_sichtbar(); }));
  // Esc and F11 still do what they did: Esc closed the menu, F11 leaves.
  EXPECT_TRUE(hat(GDK_WINDOW_STATE_FULLSCREEN));
}

TEST_F(MenueFenster, UeberZeigtDenInfodialogZumProgramm) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "ZELTIR HUB", "Über ZELTIR HUB"));
  GtkAboutDialog* dialog = nullptr;
  ASSERT_TRUE(window_test::spin_until([&] { return (dialog = window_test::about_dialog()) != nullptr; }));
  EXPECT_STREQ(gtk_about_dialog_get_program_name(dialog), "ZELTIR HUB");
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Über ZELTIR HUB");  // as its menu item
  EXPECT_STREQ(gtk_about_dialog_get_comments(dialog),
               "ZELTIR HUB: Hülle um das Kundenportal (Navigationsgrenze, Downloads, Fensterlage, Seite ohne "
               "Verbindung)");
  EXPECT_EQ(gtk_about_dialog_get_website(dialog), regeln::Portal::standard().start_url().href());
  EXPECT_EQ(gtk_about_dialog_get_website_label(dialog), regeln::Portal::standard().start_url().href());
  EXPECT_STREQ(gtk_about_dialog_get_copyright(dialog), "© 2026 ZELTIR");
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), app_test::main_window());
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
  EXPECT_TRUE(window_test::spin_until([] { return window_test::about_dialog() == nullptr; }));
}

}  // namespace
