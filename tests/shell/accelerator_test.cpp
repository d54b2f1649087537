#include "shell/accelerator.hpp"

#include <gtest/gtest.h>

#include "support/case_name.hpp"

namespace {

struct Parsed {
  const char* name;
  std::string_view text;
  shell::Accelerator expected;
};

class AcceleratorParse : public testing::TestWithParam<Parsed> {};

TEST_P(AcceleratorParse, ReadsModifiersAndKey) {
  auto parsed = shell::parse_accelerator(GetParam().text);
  ASSERT_TRUE(parsed) << parsed.error().message;
  EXPECT_EQ(parsed.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, AcceleratorParse,
    testing::Values(Parsed{"ctrl", "CmdOrCtrl+R", {true, false, false, false, "R"}},
                    Parsed{"ctrl_shift", "CmdOrCtrl+Shift+H", {true, true, false, false, "H"}},
                    Parsed{"lower_case", "commandorcontrol+h", {true, false, false, false, "H"}},
                    Parsed{"control_option_digit", "Control+Option+1", {true, false, true, false, "1"}},
                    Parsed{"super_function_key", "Super+F11", {false, false, false, true, "F11"}},
                    Parsed{"highest_function_key", "F24", {false, false, false, false, "F24"}},
                    Parsed{"lower_case_function_key", "Shift+f1", {false, true, false, false, "F1"}},
                    Parsed{"alt_home", "Alt+Home", {false, false, true, false, "Home"}},
                    Parsed{"lower_case_home", "home", {false, false, false, false, "Home"}}),
    zeltir::test::CaseName());

struct Bad {
  const char* name;
  std::string_view text;
};

class BadShortcut : public testing::TestWithParam<Bad> {};

TEST_P(BadShortcut, IsAnError) {
  auto parsed = shell::parse_accelerator(GetParam().text);
  ASSERT_FALSE(parsed);
  EXPECT_NE(parsed.error().message.find(std::string(GetParam().text)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, BadShortcut,
                         testing::Values(Bad{"empty", ""}, Bad{"no_key", "CmdOrCtrl+"}, Bad{"no_modifier", "+R"},
                                         Bad{"empty_part", "CmdOrCtrl++R"}, Bad{"unknown_modifier", "Hyper+R"},
                                         Bad{"two_letters", "CmdOrCtrl+RR"}, Bad{"function_key_0", "CmdOrCtrl+F0"},
                                         Bad{"function_key_25", "F25"}, Bad{"leading_zero", "F01"},
                                         Bad{"only_modifiers", "CmdOrCtrl+Shift"}, Bad{"space", "Ctrl R"},
                                         Bad{"non_ascii_key", "Ctrl+Ä"}, Bad{"unknown_key", "Ctrl+Alt+Delete9"},
                                         Bad{"home_and_more", "Alt+Homes"}),
                         zeltir::test::CaseName());

}  // namespace
