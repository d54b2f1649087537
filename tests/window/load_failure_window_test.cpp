// Links from a portal page whose load goes wrong, in the product's window: a
// load the network fails brings the offline page at once; a load that gets
// no answer keeps the page the user sees, with the loading bar over it and
// Ctrl+R reloading that page; an HTTP error status, a download and a load
// another navigation replaced bring no offline page.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "app_display.hpp"
#include "app_window.hpp"
#include "load_log.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::in_page;
using app_test::LoadLog;
using app_test::main_view;
using window_test::portal;

// A portal page whose only link leads to `ziel`.
std::string seite_mit_link(const std::string& ziel) {
  return "<!DOCTYPE html><html lang=\"de\"><title>Konto</title><h1>Konto</h1><a id=\"weiter\" href=\"" + ziel +
         "\">Weiter</a></html>";
}

GtkWidget* ladebalken() { return window_test::find_widget(GTK_WIDGET(app_test::main_window()), GTK_TYPE_PROGRESS_BAR); }

bool ladebalken_sichtbar() {
  GtkWidget* balken = ladebalken();
  return balken != nullptr && gtk_widget_get_mapped(balken);
}

// Where the widget's top left corner is in its window.
std::pair<int, int> oben_links(GtkWidget* widget) {
  int x = -1, y = -1;
  gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &x, &y);
  return {x, y};
}

class Ladefehler : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(portal().restart());
    portal().add_page("/", "<!DOCTYPE html><html lang=\"de\"><title>Portal</title><h1>Startseite</h1></html>");
    portal().add_page("/seite", "<!DOCTYPE html><html lang=\"de\"><title>Seite</title><h1>Seite</h1></html>");
  }

  // Shows the portal page "/konto" with a link to `ziel`, runs `vorher`, and
  // clicks the link; the log records from just before the click.
  void klicke_link_nach(const std::string& ziel, const std::function<void()>& vorher = [] {}) {
    portal().add_page("/konto", seite_mit_link(ziel));
    ASSERT_TRUE(app_test::open_page(portal().url("/konto")));
    vorher();
    log_.clear();
    geklickt_ = g_get_monotonic_time();
    in_page("document.getElementById('weiter').click()");
  }

  LoadLog log_{main_view()};
  gint64 geklickt_ = 0;
};

struct Ausfall {
  std::string name;
  std::function<void()> vorbereiten;  // makes "/weg" fail, once the page with the link has come
};

void PrintTo(const Ausfall& a, std::ostream* out) { *out << a.name; }

class AusfallNachLink : public Ladefehler, public testing::WithParamInterface<Ausfall> {};

TEST_P(AusfallNachLink, BringtSofortDieOfflineseite) {
  klicke_link_nach("/weg", GetParam().vorbereiten);

  ASSERT_TRUE(window_test::spin_until([&] { return log_.find(app_test::kOfflinePage, true) != nullptr; }, 30s))
      << log_.describe();
  const LoadLog::Load* versuch = log_.find(portal().url("/weg"));
  ASSERT_NE(versuch, nullptr) << "the link was not followed";
  EXPECT_TRUE(versuch->failed);
  const LoadLog::Load& offline = *log_.find(app_test::kOfflinePage, true);
  const double dauer = app_test::seconds_between(geklickt_, offline.started);
  std::printf("%s: offline page %.3f s after the click, %.3f s after the failure\n", GetParam().name.c_str(), dauer,
              app_test::seconds_between(versuch->failed_at, offline.started));
  // With the failure, not at a watch's limit (for a refused connection a
  // limit after the click at the earliest, none at all for a reachable
  // portal while a portal page shows).
  EXPECT_LT(app_test::seconds_between(versuch->failed_at, offline.started), 1.0);
  EXPECT_EQ(offline.uri, app_test::offline_page(portal().base_url()));
  EXPECT_EQ(app_test::current_address(), offline.uri);
  EXPECT_EQ(app_test::explanation(), app_test::kNoConnectionText);
}

INSTANTIATE_TEST_SUITE_P(Ausfaelle, AusfallNachLink,
                         testing::Values(Ausfall{"Abbruch", [] { portal().add_reset("/weg"); }},
                                         Ausfall{"Abgewiesen", [] { portal().stop(); }}),
                         zeltir::test::CaseName());

// A server that never answers: the web view already names the target, but
// the window still shows the old page, and says so; the loading bar lies over
// the page without changing its size; the watch sees a portal page on a
// reachable portal and brings no offline page.
TEST_F(Ladefehler, OhneAntwortBleibtDieSeiteMitDemLadebalken) {
  portal().add_silent_page("/stumm");
  gint breite = 0, hoehe = 0;
  GtkAllocation inhalt{};
  klicke_link_nach("/stumm", [&] {
    EXPECT_FALSE(ladebalken_sichtbar()) << "a bar after the page has come";
    gtk_window_get_size(app_test::main_window(), &breite, &hoehe);
    gtk_widget_get_allocation(GTK_WIDGET(main_view()), &inhalt);
  });
  ASSERT_TRUE(portal().wait_for_request("/stumm"));
  // Shown, and laid out over the whole width.
  EXPECT_TRUE(window_test::spin_until(
      [&] { return ladebalken_sichtbar() && gtk_widget_get_allocated_width(ladebalken()) == inhalt.width; }, 5s))
      << "no loading bar";
  EXPECT_EQ(app_test::current_address(), portal().url("/konto"));
  EXPECT_EQ(in_page("document.title"), "Konto");

  gint breite_jetzt = 0, hoehe_jetzt = 0;
  gtk_window_get_size(app_test::main_window(), &breite_jetzt, &hoehe_jetzt);
  GtkAllocation inhalt_jetzt{};
  gtk_widget_get_allocation(GTK_WIDGET(main_view()), &inhalt_jetzt);
  EXPECT_EQ(breite_jetzt, breite);
  EXPECT_EQ(hoehe_jetzt, hoehe);
  EXPECT_EQ(inhalt_jetzt.y, inhalt.y);
  EXPECT_EQ(inhalt_jetzt.height, inhalt.height);
  EXPECT_EQ(oben_links(ladebalken()), oben_links(GTK_WIDGET(main_view()))) << "over the page's top edge";
  EXPECT_LE(gtk_widget_get_allocated_height(ladebalken()), 4);

  app_test::screenshot_if_asked("ladebalken");
  EXPECT_TRUE(app_test::no_offline_page_comes(log_)) << log_.describe();
  EXPECT_EQ(app_test::current_address(), portal().url("/konto"));
}

// Ctrl+R while the link gets no answer reloads the page the user sees.
TEST_F(Ladefehler, NeuLadenOhneAntwortLaedtDieGezeigteSeite) {
  portal().add_silent_page("/stumm");
  klicke_link_nach("/stumm");
  ASSERT_TRUE(portal().wait_for_request("/stumm"));
  portal().clear_requests();

  window_test::press_key(app_test::main_window(), GDK_KEY_r, GDK_CONTROL_MASK);

  EXPECT_TRUE(portal().wait_for_request("/konto"));
  EXPECT_TRUE(window_test::spin_until([&] { return log_.find(portal().url("/konto"), true) != nullptr; }));
  EXPECT_TRUE(window_test::spin_until([] { return !ladebalken_sichtbar(); }, 5s)) << "the bar stays";
  EXPECT_EQ(app_test::current_address(), portal().url("/konto"));
  EXPECT_EQ(log_.find(app_test::kOfflinePage), nullptr);
}

// What the web view reports as a failed load without the network failing it,
// and an HTTP error status, which is a page of the portal: the window stays
// on a page of the portal, and the loading bar goes.
struct KeinAusfall {
  std::string name;
  std::string ziel;                     // the link's target
  std::function<void()> bereitstellen;  // serves `ziel`
  // Waits until the load of `ziel` has ended, and checks how.
  std::function<void(const LoadLog&)> geendet;
  std::string bleibt;  // the portal page the window shows afterwards
};

void PrintTo(const KeinAusfall& k, std::ostream* out) { *out << k.name; }

class KeinAusfallNachLink : public Ladefehler, public testing::WithParamInterface<KeinAusfall> {};

TEST_P(KeinAusfallNachLink, BringtKeineOfflineseite) {
  GetParam().bereitstellen();
  klicke_link_nach(GetParam().ziel);
  GetParam().geendet(log_);
  EXPECT_TRUE(app_test::no_offline_page_comes(log_)) << log_.describe();
  EXPECT_EQ(app_test::current_address(), portal().url(GetParam().bleibt));
  EXPECT_TRUE(window_test::spin_until([] { return !ladebalken_sichtbar(); }, 5s)) << "the bar stays";
}

void fehlerstatus() {
  portal().add_handler("/kaputt", [](const zeltir::test::Request&) {
    auto antwort = zeltir::test::Response::page("<!DOCTYPE html><html lang=\"de\"><title>Fehler</title></html>");
    antwort.status = 500;
    return antwort;
  });
}

void fehlerseite_gezeigt(const LoadLog& log) {
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(portal().url("/kaputt"), true) != nullptr; }));
  EXPECT_EQ(in_page("document.title"), "Fehler");
}

void download_uebernommen(const LoadLog& log) {
  ASSERT_TRUE(portal().wait_for_request("/datei"));
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(portal().url("/datei")) != nullptr; }));
  EXPECT_TRUE(log.find(portal().url("/datei"))->failed) << "the download took the load over";
}

void ersetzt(const LoadLog& log) {
  ASSERT_TRUE(portal().wait_for_request("/stumm"));
  ASSERT_TRUE(app_test::open_page(portal().url("/seite")));
  EXPECT_TRUE(log.find(portal().url("/stumm"))->failed) << "not cancelled";
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KeinAusfallNachLink,
    testing::Values(KeinAusfall{"Fehlerstatus", "/kaputt", fehlerstatus, fehlerseite_gezeigt, "/kaputt"},
                    KeinAusfall{"Download", "/datei",
                                [] { portal().add_download("/datei", "beleg.txt", "Beleg\n"); },
                                download_uebernommen, "/konto"},
                    KeinAusfall{"ErsetzteLadung", "/stumm", [] { portal().add_silent_page("/stumm"); }, ersetzt,
                                "/seite"}),
    zeltir::test::CaseName());

}  // namespace
