// The main of every window test: builds the application (build_application,
// from the library the test links) with a running hook that runs the tests
// inside its loop, and runs it. Listing the tests needs no display.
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

}  // namespace

int main(int argc, char** argv) {
  const bool as_application = has_argument(argc, argv, "--run-as-application");
  testing::InitGoogleTest(&argc, argv);
  // GoogleTest has taken its own flags out of argv by now: ask it.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  shell::ApplicationBuilder builder;
  if (as_application) {
    window_test::log_window_states_if_asked();
  } else {
    builder.on_running([](const shell::AppHandle& app) {
      window_test::set_app(app);
      return RUN_ALL_TESTS();
    });
  }
  auto built = window_test::build_application(std::move(builder));
  if (!built) {
    std::fprintf(stderr, "the application for the window tests cannot be built: %s\n", built.error().message.c_str());
    return 1;
  }
  return built.value()->run();
}
