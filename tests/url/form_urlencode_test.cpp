/*
 * Checks both directions of the form encoding used in query strings: writing a value with
 * url::form_urlencode and looking up one name with url::form_urlencoded_value. Each direction has
 * its own case struct, fixture and table, and each table row runs as a test of its own.
 */
#include <gtest/gtest.h>

#include <optional>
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

// GoogleTest picks this up to print a parameter, so a failure shows the case's name instead of the
// struct's bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FormUrlencode : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormUrlencode, EncodesLikeTheFormSerializer) {
  EXPECT_EQ(url::form_urlencode(GetParam().input), GetParam().expected);
}

// A space becomes "+", so a literal "+" has to become "%2B" to stay distinct. Other bytes are
// escaped one by one: the two of "\xC3\xA4" give "%C3%A4". The NUL case passes its length, because
// a string built from the literal alone would end at the NUL and be empty.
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

namespace {

// The parser asked for one name: the first pair of that name wins.
struct ValueCase {
  std::string name;
  std::string query;
  std::string asked;
  // nullopt means the name is absent; an empty string means it is there without a value, as in
  // "a&b=2" or "a=".
  std::optional<std::string> expected;
};

class FormUrlencodedValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormUrlencodedValue, ReadsLikeTheFormParser) {
  EXPECT_EQ(url::form_urlencoded_value(GetParam().query, GetParam().asked), GetParam().expected);
}

// Pairs are split before decoding, and only at the first "=": "a=b=c" gives "b=c". "+" is turned
// into a space before percent-decoding, so "a+b%2Bc" gives "a b+c". Names are decoded before they
// are compared, so "gr%75nd" matches "grund".
INSTANTIATE_TEST_SUITE_P(
    Values, FormUrlencodedValue,
    ::testing::Values(ValueCase{"decoded", "ziel=https%3A%2F%2Fh%2Fa%3Fb%3D1", "ziel", "https://h/a?b=1"},
                      ValueCase{"plus_is_a_space", "q=a+b%2Bc", "q", "a b+c"},
                      ValueCase{"first_of_two", "a=1&a=2", "a", "1"},
                      ValueCase{"after_others", "x=1&&ziel=2&y", "ziel", "2"},
                      ValueCase{"name_without_value", "a&b=2", "a", ""},
                      ValueCase{"empty_value", "a=", "a", ""},
                      ValueCase{"encoded_name", "gr%75nd=zertifikat", "grund", "zertifikat"},
                      ValueCase{"value_with_equals", "a=b=c", "a", "b=c"},
                      ValueCase{"missing", "a=1&b=2", "c", std::nullopt},
                      ValueCase{"prefix_is_not_the_name", "ziele=1", "ziel", std::nullopt},
                      ValueCase{"empty_query", "", "a", std::nullopt}),
    zeltir::test::CaseName());

}  // namespace
