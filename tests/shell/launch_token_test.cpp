#include "shell/launch_token.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "support/case_name.hpp"

namespace {

struct Case {
  std::string_view name;
  std::optional<std::string_view> value;
  std::optional<std::string_view> expected;
};

class ActivationToken : public testing::TestWithParam<Case> {};

TEST_P(ActivationToken, TakesWhatCanBeAToken) {
  const auto got = shell::activation_token(GetParam().value);
  ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
  if (got) {
    EXPECT_EQ(*got, *GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variables, ActivationToken,
    testing::Values(Case{"Unset", std::nullopt, std::nullopt},
                    Case{"CompositorsToken", "13b9d8d5-be8e-4c07-bd4b-7e0712eeee61_TIME0",
                         "13b9d8d5-be8e-4c07-bd4b-7e0712eeee61_TIME0"},
                    Case{"Empty", "", std::nullopt},
                    Case{"WithASpace", "not a token", std::nullopt},
                    Case{"WithANewline", "token\n", std::nullopt},
                    Case{"NotAscii", "t\xc3\xb6ken", std::nullopt}),
    zeltir::test::CaseName());

}  // namespace
