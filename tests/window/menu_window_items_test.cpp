// The standard items that act on the window and the application, under a
// window manager: minimise, full screen and the about dialog.
#include <gtest/gtest.h>

#include "app_window.hpp"
#include "menu_widgets.hpp"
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
