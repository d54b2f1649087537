// The offline page for a missing connection comes back to the portal by
// itself once the portal answers again (at its next check, or at once when
// the system reports a network change), and is alive whenever it is shown,
// also when back and forward bring it from the engine's page cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "load_log.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::in_page;
using app_test::LoadLog;
using window_test::portal;

constexpr const char* kStatus = "document.getElementById('status').textContent";
constexpr const char* kKnopfGesperrt = "String(document.getElementById('erneut').disabled)";

// The portal is down: a portal link brings the offline page. When it had
// finished loading (monotonic microseconds).
gint64 offline_shown = 0;
void offline_page_for_a_portal_that_is_down() {
  ASSERT_TRUE(portal().restart());
  portal().add_page("/", "<!DOCTYPE html><html lang=\"de\"><title>Portal</title><h1>Startseite</h1></html>");
  portal().stop();
  LoadLog log(app_test::main_view());
  ASSERT_TRUE(app_test::main_shell_window()->navigate(*url::parse_optional(portal().url("/konto"))));
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(app_test::kOfflinePage, true) != nullptr; }, 15s))
      << log.describe();
  offline_shown = g_get_monotonic_time();
}

// The status line names the time of the next check.
bool announces_the_next_check() {
  return window_test::spin_until([] { return in_page(kStatus).rfind("Neuer Versuch um ", 0) == 0; }, 5s);
}

// „Erneut versuchen“ as a script's click.
bool retry() { return in_page("document.getElementById('erneut').click(); 'geklickt'") == "geklickt"; }

bool button_works() {
  return window_test::spin_until([] { return in_page(kKnopfGesperrt) == "false"; }, 3s);
}

// Back (Alt+Left), to the offline page that the retry left.
bool back_to_the_offline_page() {
  webkit_web_view_go_back(app_test::main_view());
  return window_test::spin_until(
      [] { return app_test::shown_address().rfind(app_test::kOfflinePage, 0) == 0; }, 10s);
}

bool back_on_the_portal(std::chrono::milliseconds bound) {
  LoadLog log(app_test::main_view());
  return window_test::spin_until([&] { return log.find(portal().base_url(), true) != nullptr; }, bound);
}

TEST(OfflineRueckkehr, OhneTasteZurueckSobaldDasPortalAntwortet) {
  offline_page_for_a_portal_that_is_down();
  ASSERT_TRUE(announces_the_next_check()) << in_page(kStatus);
  EXPECT_EQ(in_page(kKnopfGesperrt), "false");
  app_test::screenshot_if_asked("offline-rueckkehr");

  LoadLog log(app_test::main_view());
  ASSERT_TRUE(portal().restart());
  const gint64 answering = g_get_monotonic_time();
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(portal().base_url(), true) != nullptr; }, 20s))
      << log.describe();
  const double after = app_test::seconds_between(answering, g_get_monotonic_time());
  std::printf("the portal page shown %.3f s after the portal answered again, %.3f s after the offline page\n",
              after, app_test::seconds_between(offline_shown, g_get_monotonic_time()));
  // The first check comes 5 s after the offline page showed.
  EXPECT_LT(after, 10.0);
  EXPECT_EQ(app_test::shown_address(), portal().base_url());
  EXPECT_EQ(log.count(app_test::kOfflinePage), 0U);
}

// The system's report of a network change (GLib's network monitor) starts a
// check at once, well before the first wait is over.
TEST(OfflineRueckkehr, EineNetzaenderungPrueftSofort) {
  offline_page_for_a_portal_that_is_down();
  ASSERT_TRUE(announces_the_next_check()) << in_page(kStatus);
  LoadLog log(app_test::main_view());
  ASSERT_TRUE(portal().restart());
  const gint64 changed = g_get_monotonic_time();
  g_signal_emit_by_name(g_network_monitor_get_default(), "network-changed", TRUE);
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(portal().base_url(), true) != nullptr; }, 20s))
      << log.describe();
  const double after = app_test::seconds_between(changed, g_get_monotonic_time());
  std::printf("the portal page shown %.3f s after the network change\n", after);
  EXPECT_LT(app_test::seconds_between(offline_shown, g_get_monotonic_time()), 4.0) << "not before the first wait ended";
}

// The application says once per wait when it checks next; the page names
// that time of day and does not change its line until the check comes, so
// nothing repaints the window meanwhile.
TEST(OfflineRueckkehr, DieSeiteNenntDieUhrzeitDesNaechstenVersuchs) {
  offline_page_for_a_portal_that_is_down();
  ASSERT_TRUE(announces_the_next_check()) << in_page(kStatus);
  const std::string line = in_page(kStatus);
  // The first check comes 5 s after the offline page showed: in 4 to 6 s from now, as the page's clock reads.
  const std::string in = "[4, 5, 6].map(s => new Date(Date.now() + s * 1000))"
                         ".map(d => [d.getHours(), d.getMinutes(), d.getSeconds()]"
                         ".map(n => String(n).padStart(2, '0')).join(':'))"
                         ".some(t => document.getElementById('status').textContent === 'Neuer Versuch um ' + t + ' Uhr …')";
  EXPECT_EQ(in_page(in), "true") << line;
  // Well before the check the line is still the same.
  window_test::spin_for(1500ms);
  EXPECT_EQ(in_page(kStatus), line);
}

TEST(OfflineRueckkehr, AusDemSeitenspeicherIstDieOfflineseiteLebendig) {
  offline_page_for_a_portal_that_is_down();
  ASSERT_TRUE(portal().restart());
  ASSERT_TRUE(retry());
  ASSERT_TRUE(back_on_the_portal(15s)) << app_test::shown_address();

  // The offline page as it was left, in the middle of its retry.
  ASSERT_TRUE(back_to_the_offline_page()) << app_test::shown_address();
  EXPECT_TRUE(button_works());
  EXPECT_TRUE(announces_the_next_check()) << in_page(kStatus);
  app_test::screenshot_if_asked("offline-aus-dem-seitenspeicher");
  // And the portal answers: back again by itself.
  EXPECT_TRUE(back_on_the_portal(15s)) << app_test::shown_address();

  // Forward from there is the offline page's retry; back once more.
  ASSERT_TRUE(back_to_the_offline_page()) << app_test::shown_address();
  EXPECT_TRUE(button_works());
  ASSERT_TRUE(retry());
  EXPECT_TRUE(back_on_the_portal(10s)) << app_test::shown_address();
}

}  // namespace
