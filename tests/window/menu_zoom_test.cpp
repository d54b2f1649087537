// Zooming the page: "Vergrößern" (Ctrl+plus, Ctrl+=), "Verkleinern"
// (Ctrl+minus), "Originalgröße" (Ctrl+0) and Ctrl with the mouse wheel, from
// the display's keyboard and mouse. A zoomed page is narrower in CSS pixels;
// the level stays while the user goes on to other pages. A change shows the
// level over the page for a moment, and "Originalgröße" names it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::portal;

int breite() { return std::stoi(app_test::in_page("String(innerWidth)")); }

// Sends the keys from the test display's keyboard, as xdotool names them.
// Turns the mouse wheel over the page while Ctrl is held: button 4 up, 5 down.
bool rad_mit_strg(int knopf) {
  GtkWidget* view = GTK_WIDGET(app_test::main_view());
  gint x = 0;
  gint y = 0;
  gdk_window_get_origin(gtk_widget_get_window(view), &x, &y);
  return app_test::run_program({"xdotool", "mousemove", std::to_string(x + 200), std::to_string(y + 200), "sleep",
                                "0.1", "keydown", "ctrl", "click", std::to_string(knopf), "keyup", "ctrl"})
      .has_value();
}

// The item that resets the zoom, whatever level its label names.
GtkMenuItem* originalgroesse() {
  for (GtkMenuItem* eintrag : menu_test::items_of(menu_test::submenu(app_test::main_window(), "Ansicht"))) {
    if (menu_test::label_of(eintrag).starts_with("Originalgröße")) return eintrag;
  }
  return nullptr;
}

// The level shown over the page; empty while none shows.
std::string angezeigte_stufe() {
  GtkWidget* overlay = window_test::find_widget(GTK_WIDGET(app_test::main_window()), GTK_TYPE_OVERLAY);
  GtkWidget* stufe = window_test::find_widget(overlay, [](GtkWidget* w) {
    return GTK_IS_LABEL(w) && gtk_widget_get_mapped(w) && std::string(gtk_label_get_text(GTK_LABEL(w))).ends_with(" %");
  });
  return stufe ? gtk_label_get_text(GTK_LABEL(stufe)) : "";
}

// Waits until the page's width is one that `passt` accepts; gives the width
// seen last.
int breite_wenn(const std::function<bool(int)>& passt) {
  int jetzt = 0;
  window_test::spin_until([&] { return passt(jetzt = breite()); });
  return jetzt;
}

// The page's width at `prozent`, from its width at 100 %.
double bei(int normal, int prozent) { return normal * 100.0 / prozent; }

class Zoom : public testing::Test {
 protected:
  void SetUp() override {
    portal().add_page("/breit", "<!DOCTYPE html><title>Breit</title><p>Rechnungen</p>");
    portal().add_page("/weiter", "<!DOCTYPE html><title>Weiter</title><p>Verträge</p>");
    ASSERT_TRUE(app_test::open_page(portal().url("/breit")));
    ASSERT_TRUE(app_test::focus_main_window());
    normal_ = breite();
  }
  void TearDown() override {
    // The next test starts at 100 %.
    gtk_menu_item_activate(originalgroesse());
  }

  int normal_ = 0;
};

TEST_F(Zoom, TastenVergroessernVerkleinernUndSetzenZurueck) {
  ASSERT_TRUE(app_test::type_keys("ctrl+plus"));
  const int groesser = breite_wenn([&](int b) { return b < normal_; });
  EXPECT_NEAR(groesser, bei(normal_, 110), 2);

  ASSERT_TRUE(app_test::type_keys("ctrl+equal"));
  EXPECT_NEAR(breite_wenn([&](int b) { return b < groesser; }), bei(normal_, 120), 2);

  ASSERT_TRUE(app_test::type_keys("ctrl+minus"));
  EXPECT_EQ(breite_wenn([&](int b) { return b == groesser; }), groesser);

  ASSERT_TRUE(app_test::type_keys("ctrl+0"));
  EXPECT_EQ(breite_wenn([&](int b) { return b == normal_; }), normal_);
}

TEST_F(Zoom, MausradMitStrgZoomtInSchritten) {
  ASSERT_TRUE(rad_mit_strg(4));
  EXPECT_NEAR(breite_wenn([&](int b) { return b < normal_; }), bei(normal_, 110), 2);

  ASSERT_TRUE(rad_mit_strg(5));
  ASSERT_TRUE(rad_mit_strg(5));
  EXPECT_NEAR(breite_wenn([&](int b) { return b > normal_; }), bei(normal_, 90), 2);
}

TEST_F(Zoom, DieMenueeintraegeTunDasselbe) {
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Ansicht", "Vergrößern"));
  EXPECT_NEAR(breite_wenn([&](int b) { return b < normal_; }), bei(normal_, 110), 2);
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Ansicht", "Verkleinern"));
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Ansicht", "Verkleinern"));
  EXPECT_NEAR(breite_wenn([&](int b) { return b > normal_; }), bei(normal_, 90), 2);
  ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Ansicht", "Originalgröße (90 %)"));
  EXPECT_EQ(breite_wenn([&](int b) { return b == normal_; }), normal_);
  EXPECT_EQ(menu_test::label_of(originalgroesse()), "Originalgröße (100 %)");
}

TEST_F(Zoom, ZeigtDieStufeKurzUeberDerSeite) {
  GtkWidget* view = GTK_WIDGET(app_test::main_view());
  const int hoehe = gtk_widget_get_allocated_height(view);
  const int seitenbreite = gtk_widget_get_allocated_width(view);
  // The reset of the test before may still show.
  ASSERT_TRUE(window_test::spin_until([] { return angezeigte_stufe().empty(); }));

  ASSERT_TRUE(app_test::type_keys("ctrl+plus"));
  EXPECT_TRUE(window_test::spin_until([] { return angezeigte_stufe() == "110 %"; })) << angezeigte_stufe();
  EXPECT_EQ(menu_test::label_of(originalgroesse()), "Originalgröße (110 %)");
  app_test::screenshot_if_asked("zoomstufe");
  ASSERT_TRUE(app_test::type_keys("ctrl+plus"));
  EXPECT_TRUE(window_test::spin_until([] { return angezeigte_stufe() == "120 %"; })) << angezeigte_stufe();
  // Over the page: the content keeps its size.
  EXPECT_EQ(gtk_widget_get_allocated_height(view), hoehe);
  EXPECT_EQ(gtk_widget_get_allocated_width(view), seitenbreite);

  // Gone after a moment, the level stays in the menu.
  EXPECT_TRUE(window_test::spin_until([] { return angezeigte_stufe().empty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(menu_test::label_of(originalgroesse()), "Originalgröße (120 %)");

  ASSERT_TRUE(app_test::type_keys("ctrl+0"));
  EXPECT_TRUE(window_test::spin_until([] { return angezeigte_stufe() == "100 %"; })) << angezeigte_stufe();
}

TEST_F(Zoom, BleibtAufDenFolgendenSeiten) {
  ASSERT_TRUE(app_test::type_keys("ctrl+plus"));
  const int groesser = breite_wenn([&](int b) { return b < normal_; });

  ASSERT_TRUE(app_test::open_page(portal().url("/weiter")));
  EXPECT_EQ(breite(), groesser);
}

}  // namespace
