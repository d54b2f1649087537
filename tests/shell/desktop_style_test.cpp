#include "shell/desktop_style.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "support/case_name.hpp"

namespace {

struct Case {
  std::string_view name;
  std::uint32_t color_scheme;
  bool dark;
};

class DarkStyle : public testing::TestWithParam<Case> {};

TEST_P(DarkStyle, OnlyWhereTheDesktopPrefersDark) {
  EXPECT_EQ(shell::dark_style(GetParam().color_scheme), GetParam().dark);
}

INSTANTIATE_TEST_SUITE_P(ColorSchemes, DarkStyle,
                         testing::Values(Case{"NoPreference", 0, false}, Case{"PrefersDark", 1, true},
                                         Case{"PrefersLight", 2, false}, Case{"Undefined", 3, false},
                                         Case{"Huge", 0xffffffffu, false}),
                         zeltir::test::CaseName());

}  // namespace
