// The load watchdog in the product's window, with the tests' short times and,
// in a run of its own, the product's (support/app_application.hpp): the watch
// of a load that failed ends with it, the offline page's retry leads back, a
// page that finishes stays, and the watchdog threads neither linger nor hold
// up the end of the application.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app_window.hpp"
#include "load_log.hpp"
#include "processes.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::kOfflinePage;
using app_test::LoadLog;
using app_test::main_shell_window;
using app_test::main_view;
using app_test::shown_address;
using window_test::portal;

std::string offline_address() { return app_test::offline_page(portal().base_url()); }

// The pages every test may use; the portal is up.
void prepare_portal() {
  ASSERT_TRUE(portal().restart());
  portal().add_page("/", "<!DOCTYPE html><html lang=\"de\"><title>Portal</title><h1>Startseite</h1></html>");
  portal().add_page("/seite", "<!DOCTYPE html><html lang=\"de\"><title>Seite</title><h1>Seite</h1></html>");
  ASSERT_NE(main_shell_window(), nullptr);
}

void navigate(const std::string& address) {
  auto parsed = url::parse_optional(address);
  ASSERT_TRUE(parsed) << address;
  ASSERT_TRUE(main_shell_window()->navigate(*parsed));
}

// Navigates and waits until that page has finished loading.
void show(const std::string& address) {
  LoadLog log(main_view());
  navigate(address);
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(address, true) != nullptr; })) << address;
}

// Expects the watches to settle and then no offline page to begin loading
// while the limit of an unreachable portal passes, and a second more: a
// watch that missed the settling would have switched by then.
void expect_no_later_offline_page() {
  LoadLog log(main_view());
  ASSERT_TRUE(window_test::spin_until(window_test::watches_settled)) << "the watches did not settle";
  window_test::spin_for(window_test::watch_times().wache.grenze_unerreichbar + 1s);
  EXPECT_EQ(log.find(kOfflinePage), nullptr) << "the offline page came";
}

// A refused connection fails the load at once, and the offline page comes at
// once (load_failure_window_test.cpp); the watch of that load ends, so its
// limit brings no second offline page.
TEST(LadewacheImFenster, DieWacheEinesGescheitertenLadensSchaltetSpaeterNichtsUm) {
  prepare_portal();
  show(portal().url("/seite"));
  portal().stop();
  LoadLog log(main_view());
  navigate(portal().url("/konto"));
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(kOfflinePage, true) != nullptr; }, 15s));
  EXPECT_EQ(log.find(kOfflinePage)->uri, offline_address());
  expect_no_later_offline_page();
  EXPECT_EQ(log.count(kOfflinePage), 1U);
}

TEST(LadewacheImFenster, ErneutVersuchenFuehrtZurueckUndDiePortalseiteBleibtSobaldDerServerAntwortet) {
  prepare_portal();
  show(offline_address());
  portal().stop();

  // Still refused: the retry tries the portal, and the offline page comes back
  // as soon as the load fails.
  LoadLog log(main_view());
  const gint64 clicked = g_get_monotonic_time();
  EXPECT_EQ(window_test::evaluate(main_view(),
                                  "document.getElementById('erneut').click();"
                                  "document.getElementById('status').textContent"),
            std::optional<std::string>("Verbindung wird geprüft …"));
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(kOfflinePage, true) != nullptr; }, 15s));
  const LoadLog::Load* attempt = log.find(portal().base_url());
  ASSERT_NE(attempt, nullptr) << "the retry did not lead to the portal";
  EXPECT_TRUE(attempt->failed);
  const gint64 again = log.find(kOfflinePage)->started;
  std::printf("offline page again %.3f s after the retry\n", app_test::seconds_between(clicked, again));
  // With the failure: the watch's limit, at the earliest, is a limit later.
  EXPECT_LT(app_test::seconds_between(attempt->failed_at, again), 1.0) << "not at once, but at the watch's limit";
  EXPECT_EQ(window_test::evaluate(main_view(), "document.getElementById('erneut').disabled"),
            std::optional<std::string>("false"))
      << "the offline page came back fresh";

  // Up again: the retry shows the portal's start page, and it stays.
  ASSERT_TRUE(portal().restart());
  portal().clear_requests();
  log.clear();
  ASSERT_TRUE(window_test::evaluate(main_view(), "document.getElementById('erneut').click(); true"));
  ASSERT_TRUE(portal().wait_for_request("/"));
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(portal().base_url(), true) != nullptr; }));
  expect_no_later_offline_page();
  EXPECT_EQ(shown_address(), portal().base_url());
  EXPECT_EQ(window_test::evaluate(main_view(), "document.title"), std::optional<std::string>("Portal"));
}

TEST(LadewacheImFenster, EinePortalseiteDieFertigLaedtWirdNieErsetzt) {
  prepare_portal();
  // From the offline page the watch does not end at once: it waits for the
  // page to finish.
  show(offline_address());
  show(portal().url("/seite"));
  expect_no_later_offline_page();
  EXPECT_EQ(shown_address(), portal().url("/seite"));
}

using app_test::all_threads;
using app_test::unnamed_threads;

// The threads once the page's watch has ended: at its next look at the load
// state after the page settled it.
std::size_t settled_baseline() {
  EXPECT_TRUE(window_test::spin_until(window_test::watches_settled));
  window_test::spin_for(2 * window_test::watch_times().wache.pruefabstand);
  return unnamed_threads();
}

// A first load that asks for a password: the sign-in stays past the limit
// for a reachable portal, the watch waits for the user, and what the user
// then enters loads the page.
TEST(LadewacheImFenster, EineOffeneAnmeldungWartetAufDenNutzer) {
  prepare_portal();
  portal().add_handler("/konto", [](const zeltir::test::Request& request) {
    if (request.header("Authorization") == "Basic bWF4OmdlaGVpbQ==") {
      return zeltir::test::Response::page("<!DOCTYPE html><title>Konto</title><h1>Konto</h1>");
    }
    auto answer = zeltir::test::Response::page("<!DOCTYPE html><title>Keine Anmeldung</title>");
    answer.status = 401;
    answer.headers = {{"WWW-Authenticate", "Basic realm=\"Wache\""}};
    return answer;
  });
  show(offline_address());  // no portal page shows: the load's watch is a first load's
  navigate(portal().url("/konto"));
  GtkMessageDialog* anmeldung = nullptr;
  ASSERT_TRUE(window_test::spin_until([&] {
    const auto shown = window_test::message_dialogs();
    anmeldung = shown.empty() ? nullptr : shown.back();
    return anmeldung != nullptr;
  }));
  {
    // The watch that rests ends without a trace: so past its limit, and five
    // seconds more for a watch that would switch late.
    LoadLog log(main_view());
    window_test::spin_for(window_test::watch_times().wache.grenze_erreichbar + 5s);
    EXPECT_EQ(log.find(kOfflinePage), nullptr) << "the offline page came";
  }
  ASSERT_EQ(window_test::message_dialogs().size(), 1U) << "the sign-in was taken away";

  for (const auto& [verdeckt, text] : {std::pair{false, "max"}, std::pair{true, "geheim"}}) {
    GtkWidget* feld = window_test::find_widget(GTK_WIDGET(anmeldung), [verdeckt = verdeckt](GtkWidget* w) {
      return GTK_IS_ENTRY(w) && gtk_entry_get_visibility(GTK_ENTRY(w)) != verdeckt;
    });
    ASSERT_NE(feld, nullptr);
    gtk_entry_set_text(GTK_ENTRY(feld), text);
  }
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(anmeldung), "Anmelden"));
  EXPECT_TRUE(window_test::spin_until([] {
    return app_test::current_address() == portal().url("/konto") && app_test::in_page("document.title") == "Konto";
  })) << app_test::current_address();
}

TEST(LadewacheImFenster, SchnelleNavigationenHinterlassenKeinenWachthread) {
  prepare_portal();
  show(portal().url("/seite"));
  const std::size_t baseline = settled_baseline();
  const std::size_t baseline_all = all_threads();
  for (int i = 1; i <= 20; ++i) show(portal().url("/seite?n=" + std::to_string(i)));
  EXPECT_TRUE(window_test::spin_until([&] { return unnamed_threads() <= baseline; }, 3s))
      << unnamed_threads() << " threads of this process's name, " << baseline << " before";
  EXPECT_LE(all_threads(), baseline_all + 4);
}

// Every load fails at once and brings the offline page; every watch ends
// with its load, and none of them switches the window later; each offline
// page's return watch ends with the page, and none is a thread.
TEST(LadewacheImFenster, SchnellGescheiterteLadevorgaengeHinterlassenKeinenWachthreadUndSchaltenSpaeterNichtsUm) {
  prepare_portal();
  show(portal().url("/seite"));
  const std::size_t baseline = settled_baseline();
  portal().stop();
  for (int i = 1; i <= 20; ++i) {
    LoadLog log(main_view());
    navigate(portal().url("/konto?n=" + std::to_string(i)));
    ASSERT_TRUE(window_test::spin_until([&] { return log.find(kOfflinePage, true) != nullptr; })) << i;
  }
  // The last offline page's return watch, while that page shows, is no thread.
  EXPECT_TRUE(window_test::spin_until([&] { return unnamed_threads() <= baseline; }, 3s))
      << unnamed_threads() << " threads of this process's name, " << baseline << " before";
  expect_no_later_offline_page();
}

// Runs a command to its end and gives its standard output.
std::string output_of(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gint status = 0;
  const auto flags = GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL);
  if (!g_spawn_sync(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &out, nullptr, &status, nullptr)) {
    return "";
  }
  std::string text = out ? out : "";
  g_free(out);
  return text;
}

TEST(LadewacheImFenster, DasSchliessenDesFenstersWaehrendEineWacheSchlaeftBeendetDieAnwendungSauber) {
  // A second run of the application, alone (no session bus, so it is not an
  // instance of this one), on a portal that never answers: its first watch
  // sleeps towards its limit.
  gchar* self = g_file_read_link("/proc/self/exe", nullptr);
  ASSERT_NE(self, nullptr);
  std::vector<std::string> argv{self, "--run-as-application"};
  g_free(self);
  gchar** env = g_get_environ();
  env = g_environ_setenv(env, "ZELTIR_TEST_PORTAL_START", "silence", TRUE);
  const std::string no_bus = std::string("unix:path=") + g_get_home_dir() + "/kein-bus";
  env = g_environ_setenv(env, "DBUS_SESSION_BUS_ADDRESS", no_bus.c_str(), TRUE);
  std::vector<char*> args{argv[0].data(), argv[1].data(), nullptr};
  GPid child = 0;
  const bool spawned = g_spawn_async(nullptr, args.data(), env, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &child,
                                     nullptr);
  g_strfreev(env);
  ASSERT_TRUE(spawned);

  const std::string pid = std::to_string(child);
  const std::string found = output_of(
      {"timeout", "20", "xdotool", "search", "--all", "--sync", "--onlyvisible", "--pid", pid, "--name", "ZELTIR HUB"});
  const std::string window = found.substr(0, found.find('\n'));
  EXPECT_FALSE(window.empty()) << "the second run showed no window";
  window_test::spin_for(1s);
  // The menu's "Fenster schließen", as the keyboard gives it. (The key's
  // release finds the window gone; xdotool complains about that.)
  const gint64 closed = g_get_monotonic_time();
  if (!window.empty()) output_of({"xdotool", "key", "--window", window, "ctrl+w"});

  int status = 0;
  pid_t ended = 0;
  window_test::spin_until([&] { return (ended = waitpid(child, &status, WNOHANG)) != 0; }, 10s);
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the application did not end after its window was closed";
  }
  const double after = app_test::seconds_between(closed, g_get_monotonic_time());
  std::printf("the application ended %.3f s after its window was closed\n", after);
  // Long before the sleeping watch's limit: nothing waited for it.
  EXPECT_LT(after, 3.0);
  ASSERT_EQ(ended, child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  g_spawn_close_pid(child);
}

}  // namespace
