#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.hpp"
#include "url/url.hpp"

namespace {

struct FormCase {
  std::string name;
  std::string input;
  std::string expected;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FormUrlencode : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormUrlencode, EncodesLikeTheFormSerializer) {
  EXPECT_EQ(url::form_urlencode(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormUrlencode,
    ::testing::Values(FormCase{"url", "https://h:8443/", "https%3A%2F%2Fh%3A8443%2F"},
                      FormCase{"spaces", "a b  c", "a+b++c"},
                      FormCase{"spaces_at_both_ends", " a ", "+a+"},
                      FormCase{"kept_punctuation", "*-._", "*-._"},
                      FormCase{"alphanumerics", "AZaz09", "AZaz09"},
                      FormCase{"encoded_punctuation", "~!'()+&=%", "%7E%21%27%28%29%2B%26%3D%25"},
                      FormCase{"non_ascii_in_upper_case_hex", "\xC3\xA4\xE2\x82\xAC", "%C3%A4%E2%82%AC"},
                      FormCase{"nul_and_delete", std::string("\0\x7F", 2), "%00%7F"},
                      FormCase{"empty", "", ""}),
    zeltir::test::CaseName());

}  // namespace
