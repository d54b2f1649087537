#include "shell/monitor_pixels.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "support/case_name.hpp"

namespace {

struct Report {
  std::string_view name;
  shell::Size reported;
  int scale;
  std::optional<shell::Size> mode;
  bool device_pixels;
};

class CountsDevicePixels : public testing::TestWithParam<Report> {};

TEST_P(CountsDevicePixels, OnlyWhereAScaledMonitorIsReportedAtItsModesSize) {
  EXPECT_EQ(shell::counts_device_pixels(GetParam().reported, GetParam().scale, GetParam().mode),
            GetParam().device_pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CountsDevicePixels,
    testing::Values(Report{"PhysicalLayoutScaleTwo", {2560, 1600}, 2, shell::Size{2560, 1600}, true},
                    Report{"PhysicalLayoutTurned", {1600, 2560}, 2, shell::Size{2560, 1600}, true},
                    Report{"LogicalLayoutScaleTwo", {1280, 800}, 2, shell::Size{2560, 1600}, false},
                    Report{"FractionalLogicalLayout", {1706, 1066}, 2, shell::Size{2560, 1600}, false},
                    Report{"ScaleOne", {1920, 1080}, 1, shell::Size{1920, 1080}, false},
                    Report{"ModeUnknown", {2560, 1600}, 2, std::nullopt, false},
                    Report{"ScaleUnknown", {2560, 1600}, 0, shell::Size{2560, 1600}, false}),
    zeltir::test::CaseName());

struct Area {
  std::string_view name;
  shell::MonitorRect reported;
  int scale;
  bool device_pixels;
  shell::MonitorRect logical;
};

class LogicalPixels : public testing::TestWithParam<Area> {};

TEST_P(LogicalPixels, DividesOnlyDevicePixels) {
  EXPECT_EQ(shell::logical_pixels(GetParam().reported, GetParam().scale, GetParam().device_pixels),
            GetParam().logical);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, LogicalPixels,
    testing::Values(Area{"DeviceScaleTwo", {0, 0, {2560, 1600}}, 2, true, {0, 0, {1280, 800}}},
                    Area{"DeviceSecondMonitor", {2560, 0, {1400, 1000}}, 2, true, {1280, 0, {700, 500}}},
                    Area{"DeviceOddSize", {0, 0, {1401, 1001}}, 2, true, {0, 0, {700, 500}}},
                    Area{"AlreadyLogical", {0, 0, {1280, 800}}, 2, false, {0, 0, {1280, 800}}},
                    Area{"ScaleOne", {10, 20, {1600, 1200}}, 1, true, {10, 20, {1600, 1200}}}),
    zeltir::test::CaseName());

}  // namespace
