#include "shell/window_fit.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "support/case_name.hpp"

namespace {

struct Fit {
  std::string_view name;
  shell::Size wanted, work_area, chrome, expected;
};

class FittedContentSize : public testing::TestWithParam<Fit> {};

TEST_P(FittedContentSize, LeavesRoomForTheChrome) {
  const auto fitted = shell::fitted_content_size(GetParam().wanted, GetParam().work_area, GetParam().chrome);
  EXPECT_EQ(fitted.width, GetParam().expected.width);
  EXPECT_EQ(fitted.height, GetParam().expected.height);
}

// A 1920 × 1080 screen at scale 2 is 960 × 540 logical pixels: the portal
// window's minimum of 480 × 560 does not fit below a menu bar and a frame.
INSTANTIATE_TEST_SUITE_P(
    Screens, FittedContentSize,
    testing::Values(Fit{"RoomyScreen", {480, 560}, {1600, 1170}, {0, 50}, {480, 560}},
                    Fit{"ScaleTwoFullHd", {480, 560}, {960, 540}, {2, 50}, {480, 490}},
                    Fit{"ExactlyFits", {480, 560}, {480, 610}, {0, 50}, {480, 560}},
                    Fit{"NarrowScreen", {1180, 800}, {800, 600}, {10, 30}, {790, 570}},
                    Fit{"ChromeLargerThanScreen", {480, 560}, {100, 40}, {200, 50}, {0, 0}}),
    zeltir::test::CaseName());

}  // namespace
