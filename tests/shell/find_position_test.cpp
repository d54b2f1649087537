#include "shell/find_position.hpp"

#include <gtest/gtest.h>

#include "support/case_name.hpp"

namespace {

using shell::FindStep;

struct Case {
  const char* name;
  FindStep step;
  unsigned position;
  unsigned count;
  unsigned after;
};

class FindPosition : public testing::TestWithParam<Case> {};

TEST_P(FindPosition, CountsTheStepsFromTheFirstMatch) {
  EXPECT_EQ(shell::find_position(GetParam().step, GetParam().position, GetParam().count), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FindPosition,
    testing::Values(Case{"a_search_starts_at_the_first", FindStep::First, 3, 5, 1},
                    Case{"next", FindStep::Next, 2, 5, 3},
                    Case{"next_wraps_to_the_first", FindStep::Next, 5, 5, 1},
                    Case{"previous", FindStep::Previous, 3, 5, 2},
                    Case{"previous_wraps_to_the_last", FindStep::Previous, 1, 5, 5},
                    Case{"from_no_position_next_is_the_first", FindStep::Next, 0, 5, 1},
                    Case{"from_no_position_previous_is_the_last", FindStep::Previous, 0, 5, 5},
                    // The page removed matches: "5 von 5" never becomes "6 von 3".
                    Case{"next_past_removed_matches_wraps", FindStep::Next, 5, 3, 1},
                    Case{"previous_past_removed_matches", FindStep::Previous, 5, 3, 2},
                    Case{"matches_added_keep_the_position", FindStep::Next, 2, 8, 3},
                    Case{"no_match_left", FindStep::Next, 3, 0, 0},
                    Case{"no_match_for_a_search", FindStep::First, 0, 0, 0}),
    zeltir::test::CaseName());

}  // namespace
