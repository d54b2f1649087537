// The main of every window test: builds the application (build_application,
// from the library the test links) with a set-up hook of its own, which has
// the tests run inside the loop once every set-up is done, and runs it. The
// exit status is the tests'. Listing the tests needs no display.
//   --run-as-application   runs the application the normal way instead (for
//                          tests that start a second instance), its window
//                          states logged where they ask (window_state_log.hpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "support/window_state_log.hpp"
#include "support/window_test.hpp"

namespace {

bool has_argument(int argc, char** argv, std::string_view wanted) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).substr(0, wanted.size()) == wanted) return true;
  }
  return false;
}

// Runs the tests, spinning the loop as they wait, then quits. An idle of its
// own and not posted work: the poster's queue is not run again from inside
// one of its own works.
gboolean run_tests(gpointer result) {
  *static_cast<int*>(result) = RUN_ALL_TESTS();
  GApplication* application = g_application_get_default();
  g_application_release(application);
  g_application_quit(application);
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  const bool as_application = has_argument(argc, argv, "--run-as-application");
  testing::InitGoogleTest(&argc, argv);
  // GoogleTest has taken its own flags out of argv by now: ask it.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  shell::ApplicationBuilder builder;
  int tests_result = 1;
  if (as_application) {
    window_test::log_window_states_if_asked();
  } else {
    builder.on_setup([&tests_result](const shell::AppHandle& app) {
      window_test::set_app(app);
      // Held until the tests are done: without a window the loop would end
      // before they start, and a test may close every window.
      g_application_hold(g_application_get_default());
      g_idle_add(run_tests, &tests_result);
      return shell::Status::success();
    });
  }
  auto built = window_test::build_application(std::move(builder));
  if (!built) {
    std::fprintf(stderr, "the application for the window tests cannot be built: %s\n", built.error().message.c_str());
    return 1;
  }
  const int status = built.value()->run();
  return as_application || status != 0 ? status : tests_result;
}
