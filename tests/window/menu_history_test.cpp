// Back and forward through the window's history, by the keyboard (Alt+Left,
// Alt+Right), by "Zurück" and "Vorwärts" in "Ansicht" and by the mouse's
// side buttons. Each step is a navigation the guard allows and a watch the
// watchdog takes, like any other.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::portal;

enum class Weg { Tastatur, Menue, Maus };

std::string name_von(const testing::TestParamInfo<Weg>& p) {
  switch (p.param) {
    case Weg::Tastatur: return "Tastatur";
    case Weg::Menue: return "Menue";
    case Weg::Maus: return "Maus";
  }
  return "?";
}

GtkWidget* ansicht_item(const std::string& label) {
  return GTK_WIDGET(menu_test::item(menu_test::submenu(app_test::main_window(), "Ansicht"), label));
}

class Verlauf : public testing::TestWithParam<Weg> {
 protected:
  void SetUp() override {
    for (const char* pfad : {"/eins", "/zwei", "/drei"}) {
      portal().add_page(pfad, std::string("<!DOCTYPE html><title>") + pfad + "</title><p>" + pfad);
    }
    ASSERT_TRUE(app_test::focus_main_window());
    for (const char* pfad : {"/eins", "/zwei", "/drei"}) ASSERT_TRUE(app_test::open_page(portal().url(pfad)));
  }

  static void schritt(bool zurueck) {
    switch (GetParam()) {
      case Weg::Tastatur:
        window_test::press_key(app_test::main_window(), zurueck ? GDK_KEY_Left : GDK_KEY_Right, GDK_MOD1_MASK);
        return;
      case Weg::Menue:
        ASSERT_TRUE(menu_test::choose(app_test::main_window(), "Ansicht", zurueck ? "Zurück" : "Vorwärts"));
        return;
      case Weg::Maus:
        window_test::click_at(GTK_WIDGET(app_test::main_view()), 100, 100, zurueck ? 8 : 9);
        return;
    }
  }

  // Steps and waits for `pfad`; the step took the next watch number.
  static void geht_zu(bool zurueck, const char* pfad) {
    const unsigned geladen = app_test::finished_loads();
    const std::uint64_t wachen = window_test::watches_taken();
    schritt(zurueck);
    ASSERT_TRUE(app_test::wait_for_page(portal().url(pfad), geladen)) << app_test::shown_address();
    EXPECT_EQ(window_test::watches_taken(), wachen + 1) << pfad;
  }
};

TEST_P(Verlauf, GehtZurueckUndVorwaertsDurchDenWaechter) {
  geht_zu(true, "/zwei");
  geht_zu(true, "/eins");
  geht_zu(false, "/zwei");
  geht_zu(false, "/drei");
}

TEST_P(Verlauf, NurWoEsWeitergehtIstDerEintragWaehlbar) {
  // A new page ends the way forward.
  EXPECT_TRUE(gtk_widget_get_sensitive(ansicht_item("Zurück")));
  EXPECT_FALSE(gtk_widget_get_sensitive(ansicht_item("Vorwärts")));
  geht_zu(true, "/zwei");
  EXPECT_TRUE(gtk_widget_get_sensitive(ansicht_item("Vorwärts")));

  // Where there is nowhere to go, a step does nothing.
  geht_zu(false, "/drei");
  EXPECT_FALSE(gtk_widget_get_sensitive(ansicht_item("Vorwärts")));
  const std::uint64_t wachen = window_test::watches_taken();
  schritt(false);
  window_test::spin_for(std::chrono::milliseconds(300));
  EXPECT_EQ(app_test::shown_address(), portal().url("/drei"));
  EXPECT_EQ(window_test::watches_taken(), wachen);
}

INSTANTIATE_TEST_SUITE_P(Wege, Verlauf, testing::Values(Weg::Tastatur, Weg::Menue, Weg::Maus), name_von);

}  // namespace
