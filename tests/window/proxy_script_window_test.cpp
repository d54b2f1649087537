// The product's window where the desktop's proxy settings name a script that
// never ends (support/hanging_proxy_script.hpp): the offline page comes, and
// however often the page is loaded again, the application puts one question
// to the script at a time and keeps no thread waiting for it. (The engine
// here gives up on the script by itself after some seconds, so the offline
// page alone does not tell whose limit brought it.)
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app_window.hpp"
#include "processes.hpp"
#include "support/app_application.hpp"
#include "support/hanging_proxy_script.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;

// The offline page for the portal, as the watchdog shows it.
std::string offline() { return app_test::offline_page(window_test::portal_record().start_url().href()); }

void go_to_the_portal() {
  ASSERT_TRUE(app_test::main_shell_window()->navigate(window_test::portal_record().start_url()));
}

TEST(HaengendesProxyskript, NeuesLadenHaeuftWederFragenNochThreadsAn) {
  // The window's first page is the first to wait.
  ASSERT_TRUE(window_test::spin_until([] { return app_test::shown_address() == offline(); }, 40s))
      << app_test::shown_address();
  const std::size_t threads = app_test::unnamed_threads();
  const std::size_t questions = window_test::proxy_script_questions();
  for (int i = 0; i < 10; ++i) {
    const std::uint64_t watches = window_test::watches_taken();
    go_to_the_portal();
    ASSERT_TRUE(window_test::spin_until([&] { return window_test::watches_taken() > watches; }));  // a watch of its own
  }
  EXPECT_TRUE(window_test::spin_until([] { return app_test::shown_address() == offline(); }, 30s))
      << app_test::shown_address();
  // Every watch ends (one thread to spare; the offline page's return watch
  // is none). Each waits for the script's answer up to its own connection
  // limit, so the last one may end that long after it began.
  EXPECT_TRUE(window_test::spin_until([&] { return app_test::unnamed_threads() <= threads + 1; },
                                      window_test::watch_times().wache.verbindung + 5s))
      << app_test::unnamed_threads() << " threads of this process's name, " << threads << " before";
  // The question still open is shared; the bus ends one every 25 s at most.
  EXPECT_LE(window_test::proxy_script_questions(), questions + 1);
}

}  // namespace
