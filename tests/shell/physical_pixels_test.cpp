/*
 * Checks the conversion between logical and physical pixels in both directions, each from a table
 * of cases run through a parameterized test. On the way to physical pixels one input yields a
 * signed place and an unsigned length, which differ where the place is negative. On the way back
 * the place is divided by the scale, while a length never falls below one pixel.
 */
#include "shell/physical_pixels.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string_view>

#include "support/case_name.hpp"

namespace {

struct Conversion {
  std::string_view name;
  int logical;
  int scale;
  std::int32_t place;    // physical()
  std::uint32_t length;  // physical_length()
};

class ToPhysical : public testing::TestWithParam<Conversion> {};

TEST_P(ToPhysical, ScalesAndClampsToTheStoresRange) {
  EXPECT_EQ(shell::physical(GetParam().logical, GetParam().scale), GetParam().place);
  EXPECT_EQ(shell::physical_length(GetParam().logical, GetParam().scale), GetParam().length);
}

// INT_MAX times 3 fits neither result type, so each stops at its own largest value. INT_MIN times
// 2 stops at INT32_MIN as a place and at 0 as a length.
INSTANTIATE_TEST_SUITE_P(Values, ToPhysical,
                         testing::Values(Conversion{"ScaleOne", 640, 1, 640, 640U},
                                         Conversion{"ScaleTwo", 640, 2, 1280, 1280U},
                                         Conversion{"NegativePlaceHasNoLength", -300, 2, -600, 0U},
                                         Conversion{"ScaleZeroCountsAsOne", 640, 0, 640, 640U},
                                         Conversion{"BeyondTheRange", INT_MAX, 3, INT32_MAX, UINT32_MAX},
                                         Conversion{"BelowTheRange", INT_MIN, 2, INT32_MIN, 0U}),
                         zeltir::test::CaseName());

struct Back {
  std::string_view name;
  std::uint32_t physical;
  int scale;
  int place;   // logical()
  int length;  // logical_length()
};

class ToLogical : public testing::TestWithParam<Back> {};

TEST_P(ToLogical, DividesAndKeepsALengthAtOnePixel) {
  // One unsigned column feeds both calls, so a row's value must stay within INT32_MAX to keep its
  // meaning as a place.
  EXPECT_EQ(shell::logical(static_cast<std::int32_t>(GetParam().physical), GetParam().scale), GetParam().place);
  EXPECT_EQ(shell::logical_length(GetParam().physical, GetParam().scale), GetParam().length);
}

// 1001 at scale 2 gives 500, the remainder dropped; 0 stays 0 as a place but becomes 1 as a
// length.
INSTANTIATE_TEST_SUITE_P(Values, ToLogical,
                         testing::Values(Back{"ScaleOne", 1000, 1, 1000, 1000},
                                         Back{"ScaleTwoRoundsDown", 1001, 2, 500, 500},
                                         Back{"EmptyIsOnePixel", 0, 2, 0, 1},
                                         Back{"ScaleZeroCountsAsOne", 90, 0, 90, 90}),
                         zeltir::test::CaseName());

// Stands outside the table because the place check there would cast UINT32_MAX to -1.
TEST(LogicalLength, BeyondTheToolkitsRangeStopsAtItsLargest) {
  EXPECT_EQ(shell::logical_length(UINT32_MAX, 1), INT_MAX);
}

}  // namespace
