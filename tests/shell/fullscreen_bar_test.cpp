#include "shell/fullscreen_bar.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "support/case_name.hpp"

namespace {

struct Case {
  std::string_view name;
  shell::BarSituation situation;
  bool shown;
};

class MenuBarShown : public testing::TestWithParam<Case> {};

TEST_P(MenuBarShown, FollowsFullScreenThePointerAndTheMenus) {
  EXPECT_EQ(shell::menu_bar_shown(GetParam().situation), GetParam().shown);
}

constexpr int kBar = 30;

INSTANTIATE_TEST_SUITE_P(
    Situations, MenuBarShown,
    testing::Values(Case{"OutsideFullScreenAlways", {false, std::nullopt, false, true, kBar}, true},
                    Case{"OutsideFullScreenPointerLow", {false, 500, false, true, kBar}, true},
                    Case{"FullScreenPointerElsewhere", {true, std::nullopt, false, true, kBar}, false},
                    Case{"FullScreenPointerOnThePage", {true, 400, false, false, kBar}, false},
                    Case{"FullScreenPointerAtTheTopEdge", {true, 0, false, false, kBar}, true},
                    Case{"FullScreenPointerJustBelowTheEdge", {true, shell::kRevealEdge, false, false, kBar}, false},
                    Case{"FullScreenPointerOnTheShownBar", {true, kBar - 1, false, true, kBar}, true},
                    Case{"FullScreenPointerLeftTheShownBar", {true, kBar, false, true, kBar}, false},
                    Case{"FullScreenHiddenBarNotRevealedLowerDown", {true, kBar - 1, false, false, kBar}, false},
                    Case{"FullScreenMenuOpenPointerAway", {true, 400, true, true, kBar}, true},
                    Case{"FullScreenMenuOpenedByKey", {true, std::nullopt, true, false, kBar}, true}),
    zeltir::test::CaseName());

}  // namespace
