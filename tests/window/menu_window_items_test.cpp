// The standard items that act on the window and the application, under a
// window manager: minimise, hide, full screen and the about dialog.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/window_test.hpp"

namespace {

GdkWindowState zustand() { return gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(app_test::main_window()))); }

bool hat(GdkWindowState wanted) { return (zustand() & wanted) != 0; }

class MenueFenster : public testing::Test {
 protected:
  void SetUp() override {
    gtk_window_present(app_test::main_window());
    ASSERT_TRUE(window_test::spin_until([] { return gtk_window_is_active(app_test::main_window()); }));
  }
};

struct Eintrag {
  std::string menue;
  std::string label;
};

void PrintTo(const Eintrag& eintrag, std::ostream* out) { *out << eintrag.menue << " > " << eintrag.label; }

class Verkleinern : public MenueFenster, public testing::WithParamInterface<Eintrag> {};

// "ZELTIR HUB ausblenden" has no application-wide hiding here: it does what
// "Im Dock ablegen" does.
TEST_P(Verkleinern, LegtDasFensterAb) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), GetParam().menue, GetParam().label));
  EXPECT_TRUE(window_test::spin_until([] { return hat(GDK_WINDOW_STATE_ICONIFIED); }));

  gtk_window_deiconify(app_test::main_window());
  EXPECT_TRUE(window_test::spin_until([] { return !hat(GDK_WINDOW_STATE_ICONIFIED); }));
}

INSTANTIATE_TEST_SUITE_P(Eintraege, Verkleinern,
                         testing::Values(Eintrag{"Fenster", "Im Dock ablegen"},
                                         Eintrag{"ZELTIR HUB", "ZELTIR HUB ausblenden"}),
                         [](const testing::TestParamInfo<Eintrag>& p) { return p.index == 0 ? "Ablegen" : "Ausblenden"; });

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
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), app_test::main_window());
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
  EXPECT_TRUE(window_test::spin_until([] { return window_test::about_dialog() == nullptr; }));
}

}  // namespace
