/*
 * Checks the zoom steps and the text form of a zoom level. The first suite feeds a table of start
 * levels to zoom_in and zoom_out, and a separate test walks the whole range by calling them
 * repeatedly. The remaining tests take format_zoom's output back through parse_zoom and give
 * parse_zoom texts it must accept or refuse.
 */
#include "shell/zoom.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/case_name.hpp"

namespace {

struct Step {
  std::string_view name;
  // Need not be a step itself: 105, 10 and 500 are used as well.
  int from;
  int in;
  int out;
};

class ZoomStep : public testing::TestWithParam<Step> {};

TEST_P(ZoomStep, GoesToTheNeighbouringLevel) {
  EXPECT_EQ(shell::zoom_in(GetParam().from), GetParam().in);
  EXPECT_EQ(shell::zoom_out(GetParam().from), GetParam().out);
}

// The ends stay where they are; a level between two steps goes to the next
// one in the direction asked.
INSTANTIATE_TEST_SUITE_P(Levels, ZoomStep,
                         testing::Values(Step{"Normal", 100, 110, 90}, Step{"Smallest", 30, 50, 30},
                                         Step{"Largest", 300, 300, 240}, Step{"Third", 133, 150, 120},
                                         Step{"BetweenSteps", 105, 110, 100}, Step{"BelowAll", 10, 30, 30},
                                         Step{"AboveAll", 500, 300, 300}),
                         zeltir::test::CaseName());

TEST(Zoom, StepsRunFrom30To300Percent) {
  int level = shell::kNormalZoom;
  int steps_in = 0;
  // Relies on zoom_in returning its argument at the top level; without that the loop would not
  // end.
  while (shell::zoom_in(level) != level) {
    level = shell::zoom_in(level);
    ++steps_in;
  }
  EXPECT_EQ(level, 300);
  // Counted from kNormalZoom, not from the lowest level.
  EXPECT_EQ(steps_in, 8);
  while (shell::zoom_out(level) != level) level = shell::zoom_out(level);
  EXPECT_EQ(level, 30);
}

TEST(ZoomFile, HoldsThePercentAndANewline) {
  EXPECT_EQ(shell::format_zoom(120), "120\n");
  EXPECT_EQ(shell::parse_zoom(shell::format_zoom(67)), 67);
}

struct Text {
  std::string_view name;
  std::string_view text;
  std::optional<int> level;
};

class ZoomFileText : public testing::TestWithParam<Text> {};

TEST_P(ZoomFileText, GivesALevelOnlyForOneOfTheSteps) {
  EXPECT_EQ(shell::parse_zoom(GetParam().text), GetParam().level);
}

// NulByte passes the length 4 explicitly: a string_view made from the literal alone would stop at
// the NUL and hold "100", which is a valid step.
INSTANTIATE_TEST_SUITE_P(
    Texts, ZoomFileText,
    testing::Values(Text{"WithNewline", "150\n", 150}, Text{"WithoutNewline", "90", 90},
                    Text{"Empty", "", std::nullopt},
                    Text{"NoStep", "125\n", std::nullopt}, Text{"TooLarge", "400\n", std::nullopt},
                    Text{"Negative", "-100\n", std::nullopt}, Text{"Decimal", "1.1\n", std::nullopt},
                    Text{"TwoNewlines", "100\n\n", std::nullopt}, Text{"Spaces", " 100\n", std::nullopt},
                    Text{"LeadingZero", "0100\n", std::nullopt}, Text{"Words", "groß\n", std::nullopt},
                    Text{"NulByte", std::string_view("100\0", 4), std::nullopt}),
    zeltir::test::CaseName());

}  // namespace
