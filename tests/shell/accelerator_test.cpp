#include "shell/accelerator.hpp"

#include <gtest/gtest.h>

namespace {

struct Parsed {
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
    testing::Values(Parsed{"CmdOrCtrl+R", {true, false, false, false, "R"}},
                    Parsed{"CmdOrCtrl+Shift+H", {true, true, false, false, "H"}},
                    Parsed{"commandorcontrol+h", {true, false, false, false, "H"}},
                    Parsed{"Control+Option+1", {true, false, true, false, "1"}},
                    Parsed{"Super+F11", {false, false, false, true, "F11"}},
                    Parsed{"F24", {false, false, false, false, "F24"}},
                    Parsed{"Shift+f1", {false, true, false, false, "F1"}}));

class BadShortcut : public testing::TestWithParam<std::string_view> {};

TEST_P(BadShortcut, IsAnError) {
  auto parsed = shell::parse_accelerator(GetParam());
  ASSERT_FALSE(parsed);
  EXPECT_NE(parsed.error().message.find(std::string(GetParam())), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, BadShortcut,
                         testing::Values("", "CmdOrCtrl+", "+R", "CmdOrCtrl++R", "Hyper+R", "CmdOrCtrl+RR",
                                         "CmdOrCtrl+F0", "F25", "F01", "CmdOrCtrl+Shift", "Ctrl R", "Ctrl+Ä",
                                         "Ctrl+Alt+Delete9"));

}  // namespace
