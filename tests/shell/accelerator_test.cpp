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
    testing::Values(Parsed{"cmd_or_ctrl", "CmdOrCtrl+R", {.primary = true, .key = "R"}},
                    Parsed{"cmd_or_ctrl_shift", "CmdOrCtrl+Shift+H", {.primary = true, .shift = true, .key = "H"}},
                    Parsed{"lower_case", "cmdorctrl+h", {.primary = true, .key = "H"}},
                    Parsed{"control_alt_digit", "Control+Alt+1", {.control = true, .alt = true, .key = "1"}},
                    Parsed{"ctrl_is_not_cmd_or_ctrl", "Ctrl+R", {.control = true, .key = "R"}},
                    Parsed{"super_function_key", "Super+F11", {.super = true, .key = "F11"}},
                    Parsed{"highest_function_key", "F24", {.key = "F24"}},
                    Parsed{"lower_case_function_key", "Shift+f1", {.shift = true, .key = "F1"}},
                    Parsed{"alt_home", "Alt+Home", {.alt = true, .key = "Home"}},
                    Parsed{"lower_case_home", "home", {.key = "Home"}}),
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
                                         Bad{"home_and_more", "Alt+Homes"},
                                         // macOS's own names: no backend needs them, the menus say CmdOrCtrl.
                                         Bad{"mac_command", "Cmd+R"}, Bad{"mac_option", "Option+R"},
                                         Bad{"command_or_control", "CommandOrControl+R"}),
                         zeltir::test::CaseName());

}  // namespace
