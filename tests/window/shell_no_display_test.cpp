// Without a display the application cannot be built, and build() says so as
// an error instead of ending the process.
#include <gtest/gtest.h>

#include "support/window_test.hpp"

namespace {

TEST(ShellWithoutDisplay, BuildFailsWithAnError) {
  auto built = window_test::build_application({});
  ASSERT_FALSE(built);
  EXPECT_EQ(built.error().kind, shell::ErrorKind::NoDisplay);
  EXPECT_EQ(built.error().subject, "");
}

}  // namespace
