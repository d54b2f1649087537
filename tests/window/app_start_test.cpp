// The start of the product: the window "main" with its title, sizes and user
// agent, and its first page, which is the portal's start address itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_window.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::portal;

constexpr const char* kAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 "
    "Safari/605.1.15 ZELTIRLumbro/1.0.0 (linux)";

// The first load as it happened. Recorded by a global environment, whose
// set-up runs before any test, while the first page is still on its way.
struct ErsteLadung {
  std::vector<std::string> adressen;  // every address the web view showed
  std::vector<zeltir::test::Request> anfragen;
  std::vector<std::string> verlauf;  // the back-forward list afterwards
  bool fertig = false;
};

ErsteLadung& erste_ladung() {
  static auto* ladung = new ErsteLadung;  // never freed: the view's handler holds it
  return *ladung;
}

class ErsteLadungAufzeichnen : public testing::Environment {
 public:
  void SetUp() override {
    portal().add_page("/", "<!DOCTYPE html><title>Portal</title><p>Willkommen</p>");
    WebKitWebView* view = app_test::main_view();
    erste_ladung().adressen.push_back(app_test::shown_address());
    g_signal_connect(view, "notify::uri", G_CALLBACK(+[](WebKitWebView*, GParamSpec*, gpointer) {
                       if (!erste_ladung().fertig) erste_ladung().adressen.push_back(app_test::shown_address());
                     }),
                     nullptr);
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent event, gpointer) {
                       ErsteLadung& ladung = erste_ladung();
                       if (event != WEBKIT_LOAD_FINISHED || ladung.fertig) return;
                       ladung.fertig = true;
                       ladung.anfragen = portal().requests();
                       WebKitBackForwardList* liste = webkit_web_view_get_back_forward_list(v);
                       GList* alle = webkit_back_forward_list_get_back_list(liste);
                       for (GList* e = alle; e; e = e->next) {
                         ladung.verlauf.emplace_back(webkit_back_forward_list_item_get_uri(
                             WEBKIT_BACK_FORWARD_LIST_ITEM(e->data)));
                       }
                       g_list_free(alle);
                       if (auto* jetzt = webkit_back_forward_list_get_current_item(liste)) {
                         ladung.verlauf.emplace_back(webkit_back_forward_list_item_get_uri(jetzt));
                       }
                     }),
                     nullptr);
    // Done here, before any test can clear the portal's record.
    window_test::spin_until([] { return erste_ladung().fertig; }, std::chrono::seconds(20));
  }
};

const auto* const kAufzeichnung = testing::AddGlobalTestEnvironment(new ErsteLadungAufzeichnen);

GtkAllocation inhalt() {
  GtkAllocation groesse{};
  gtk_widget_get_allocation(GTK_WIDGET(app_test::main_view()), &groesse);
  return groesse;
}

TEST(ErsterStart, LaedtDieStartadresseDesPortalsDirekt) {
  const ErsteLadung& ladung = erste_ladung();
  ASSERT_TRUE(ladung.fertig);
  // The embedded start page never showed: no other address, no history before.
  EXPECT_EQ(ladung.adressen, std::vector<std::string>{portal().base_url()});
  EXPECT_EQ(ladung.verlauf, std::vector<std::string>{portal().base_url()});
  ASSERT_FALSE(ladung.anfragen.empty());
  EXPECT_EQ(ladung.anfragen.front().path, "/");
  EXPECT_EQ(ladung.anfragen.front().query, "");
}

TEST(ErsterStart, SchicktDemPortalGenauDenEigenenUserAgent) {
  ASSERT_FALSE(erste_ladung().anfragen.empty());
  EXPECT_EQ(erste_ladung().anfragen.front().header("User-Agent"), std::optional<std::string>(kAgent));
  EXPECT_EQ(app_test::in_page("navigator.userAgent"), kAgent);
}

TEST(Fenster, HeisstZeltirHubUndZeigtDenInhaltIn1180Mal800) {
  EXPECT_STREQ(gtk_window_get_title(app_test::main_window()), "ZELTIR HUB");
  EXPECT_TRUE(gtk_window_get_resizable(app_test::main_window()));
  ASSERT_TRUE(window_test::spin_until([] { return inhalt().width > 1; }));
  EXPECT_EQ(inhalt().width, 1180);
  EXPECT_EQ(inhalt().height, 800);
}

TEST(Fenster, WirdNichtKleinerAls480Mal560) {
  ASSERT_TRUE(window_test::spin_until([] { return inhalt().width > 1; }));
  gint breite = 0;
  gint hoehe = 0;
  gtk_window_get_size(app_test::main_window(), &breite, &hoehe);

  gtk_window_resize(app_test::main_window(), 100, 100);
  window_test::spin_until([] { return inhalt().width < 1180; }, std::chrono::seconds(3));
  EXPECT_EQ(inhalt().width, 480);
  EXPECT_EQ(inhalt().height, 560);

  gtk_window_resize(app_test::main_window(), breite, hoehe);
  EXPECT_TRUE(window_test::spin_until([] { return inhalt().width == 1180 && inhalt().height == 800; }));
}

}  // namespace
