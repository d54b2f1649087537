#include <gtest/gtest.h>

#include <string>

#include "url/url.hpp"

namespace {

struct FormCase {
  std::string input;
  std::string expected;
};

class FormUrlencode : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormUrlencode, EncodesLikeTheFormSerializer) {
  EXPECT_EQ(url::form_urlencode(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormUrlencode,
    ::testing::Values(FormCase{"https://h:8443/", "https%3A%2F%2Fh%3A8443%2F"},
                      FormCase{"a b  c", "a+b++c"},
                      FormCase{"*-._", "*-._"},
                      FormCase{"AZaz09", "AZaz09"},
                      FormCase{"~!'()+&=%", "%7E%21%27%28%29%2B%26%3D%25"},
                      FormCase{"\xC3\xA4\xE2\x82\xAC", "%C3%A4%E2%82%AC"},  // "ä€", upper-case hex
                      FormCase{std::string("\0\x7F", 2), "%00%7F"},
                      FormCase{"", ""}));

}  // namespace
