// The main of every window test: builds the application (build_application,
// from the library the test links), runs it with run_for_testing, and runs the
// tests inside its loop. Listing the tests needs no display.
//   --run-as-application   runs the application the normal way instead (for
//                          tests that start a second instance).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string_view>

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
  auto built = window_test::build_application();
  if (!built) {
    std::fprintf(stderr, "the application for the window tests cannot be built: %s\n", built.error().message.c_str());
    return 1;
  }
  if (as_application) built.value()->run();
  return built.value()->run_for_testing([](const shell::AppHandle& app) {
    window_test::set_app(app);
    return RUN_ALL_TESTS();
  });
}
