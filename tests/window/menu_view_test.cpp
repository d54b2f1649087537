// The "Ansicht" commands from the keyboard: "Seite neu laden" (Ctrl+R, F5),
// "Ohne Cache neu laden" (Ctrl+Shift+R, Shift+F5), "Laden abbrechen" (Esc)
// and "Zur Startseite" (Ctrl+Shift+H, Alt+Home), on portal pages and on the
// offline page.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using app_test::in_page;
using window_test::portal;

constexpr auto kStrg = GDK_CONTROL_MASK;
constexpr auto kStrgUmschalt = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);

std::string offline_seite() { return app_test::offline_page(portal().base_url()); }

class MenueAnsicht : public testing::Test {
 protected:
  void SetUp() override {
    portal().add_page("/", "<!DOCTYPE html><title>Portal</title><p>Start</p>");
    portal().add_page("/konto/liste", "<!DOCTYPE html><title>Liste</title><p>Rechnungen</p>");
  }
};

struct Taste {
  std::string name;
  guint taste;
  GdkModifierType mit;
  // The reload asks the caches on the way for a fresh copy ("Pragma: no-cache").
  bool ohne_cache = false;
};

class NeuLaden : public MenueAnsicht, public testing::WithParamInterface<Taste> {};

// Ctrl+R as the menu shows it, and F5 as every browser here has it; with
// Shift past every cache.
TEST_P(NeuLaden, LaedtDiePortalseiteMitPfadUndAnfrage) {
  const std::string adresse = portal().url("/konto/liste?seite=2&sortierung=datum");
  ASSERT_TRUE(app_test::open_page(adresse));
  in_page("window.vorDemNeuladen = true");
  portal().clear_requests();
  const unsigned geladen = app_test::finished_loads();

  window_test::press_key(app_test::main_window(), GetParam().taste, GetParam().mit);

  auto anfrage = portal().wait_for_request("/konto/liste");
  ASSERT_TRUE(anfrage);
  EXPECT_EQ(anfrage->query, "seite=2&sortierung=datum");
  EXPECT_EQ(anfrage->header("Pragma") == "no-cache", GetParam().ohne_cache);
  ASSERT_TRUE(app_test::wait_for_page(adresse, geladen));
  EXPECT_EQ(in_page("typeof window.vorDemNeuladen"), "undefined");  // a fresh page, not the old one
  EXPECT_EQ(portal().requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Tasten, NeuLaden,
                         testing::Values(Taste{"StrgR", GDK_KEY_r, kStrg}, Taste{"F5", GDK_KEY_F5, GdkModifierType(0)},
                                         Taste{"StrgUmschaltR", GDK_KEY_R, kStrgUmschalt, true},
                                         Taste{"UmschaltF5", GDK_KEY_F5, GDK_SHIFT_MASK, true}),
                         zeltir::test::CaseName());

TEST_F(MenueAnsicht, NeuLadenAufDerOfflineseiteFuehrtZurStartadresse) {
  ASSERT_TRUE(app_test::open_page(offline_seite()));
  portal().clear_requests();
  const unsigned geladen = app_test::finished_loads();

  window_test::press_key(app_test::main_window(), GDK_KEY_r, kStrg);

  EXPECT_TRUE(portal().wait_for_request("/"));
  EXPECT_TRUE(app_test::wait_for_page(portal().base_url(), geladen));
}

struct Ausgangsseite {
  std::string name;
  std::string pfad;  // on the portal; empty for the offline page
};

class ZurStartseite : public MenueAnsicht, public testing::WithParamInterface<Ausgangsseite> {};

TEST_P(ZurStartseite, FuehrtVonJederSeiteZurStartadresse) {
  const std::string adresse = GetParam().pfad.empty() ? offline_seite() : portal().url(GetParam().pfad);
  for (const auto& [taste, mit] : {std::pair{GDK_KEY_H, kStrgUmschalt}, std::pair{GDK_KEY_Home, GDK_MOD1_MASK}}) {
    ASSERT_TRUE(app_test::open_page(adresse));
    portal().clear_requests();
    const unsigned geladen = app_test::finished_loads();

    window_test::press_key(app_test::main_window(), taste, mit);

    EXPECT_TRUE(portal().wait_for_request("/")) << gdk_keyval_name(taste);
    EXPECT_TRUE(app_test::wait_for_page(portal().base_url(), geladen)) << gdk_keyval_name(taste);
  }
}

// The reload past the cache, like the plain one, leaves the offline page for the portal.
TEST_F(MenueAnsicht, OhneCacheNeuLadenAufDerOfflineseiteFuehrtZurStartadresse) {
  ASSERT_TRUE(app_test::open_page(offline_seite()));
  portal().clear_requests();
  const unsigned geladen = app_test::finished_loads();

  window_test::press_key(app_test::main_window(), GDK_KEY_F5, GDK_SHIFT_MASK);

  EXPECT_TRUE(portal().wait_for_request("/"));
  EXPECT_TRUE(app_test::wait_for_page(portal().base_url(), geladen));
}

INSTANTIATE_TEST_SUITE_P(Seiten, ZurStartseite,
                         testing::Values(Ausgangsseite{"Unterseite", "/konto/liste?seite=3"},
                                         Ausgangsseite{"Startadresse", "/"}, Ausgangsseite{"Offlineseite", ""}),
                         zeltir::test::CaseName());

}  // namespace

namespace {

GtkWidget* laden_abbrechen() {
  GtkWidget* found = nullptr;
  for (GtkMenuItem* item : menu_test::items_of(menu_test::submenu(app_test::main_window(), "Ansicht"))) {
    if (menu_test::label_of(item) == "Laden abbrechen") found = GTK_WIDGET(item);
  }
  return found;
}

// Esc stops a load that gets no answer, as in every browser: the page that
// was shown stays. When nothing loads the item is off, and Esc goes where
// the focus is (the find bar's test closes the bar with it).
TEST_F(MenueAnsicht, EscBrichtDasLadenAbUndDieSeiteBleibt) {
  portal().add_page("/konto", "<!DOCTYPE html><title>Konto</title><p>Konto");
  portal().add_silent_page("/stumm");
  const std::string konto = portal().url("/konto");
  ASSERT_TRUE(app_test::open_page(konto));
  ASSERT_TRUE(app_test::focus_main_window());
  GtkWidget* item = laden_abbrechen();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(gtk_widget_get_sensitive(item));

  in_page("location.href = '/stumm'; 0");
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_widget_get_sensitive(item); }));
  window_test::press_key(app_test::main_window(), GDK_KEY_Escape);
  EXPECT_TRUE(window_test::spin_until([] { return !webkit_web_view_is_loading(app_test::main_view()); }));
  EXPECT_FALSE(gtk_widget_get_sensitive(item));
  EXPECT_EQ(app_test::current_address(), konto);
  EXPECT_EQ(in_page("document.title"), "Konto");
}

}  // namespace
