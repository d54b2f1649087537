// Input bytes that are not UTF-8 are read as U+FFFD, one per maximal subpart
// of each ill-formed sequence. JSON cannot carry such bytes, so they live here.
#include <gtest/gtest.h>

#include <string>

#include "url/url.hpp"

namespace {

struct Utf8Case {
  // Used as the test's name, so it must be unique and hold only letters, digits and underscores.
  const char* name;
  std::string input;
  std::string href;  // empty: the input must fail to parse
};

class InvalidUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(InvalidUtf8, ReadsBadSequencesAsReplacementCharacters) {
  const auto& c = GetParam();
  const auto parsed = url::parse_optional(c.input);
  if (c.href.empty()) {
    // The streamed href is evaluated only when the expectation fails, that is when `parsed` holds
    // a URL; otherwise the empty optional is not dereferenced.
    EXPECT_FALSE(parsed.has_value()) << parsed->href();
    return;
  }
  // ASSERT leaves the test here, so the next line never reads an empty optional.
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->href(), c.href);
}

// U+FFFD is EF BF BD in UTF-8, and the expected hrefs hold it percent-encoded.
const std::string kFffd = "%EF%BF%BD";

// E2 82 is a valid start of a three-byte sequence, so it gives one replacement. ED cannot be
// followed by A0, nor F4 by 90, so each byte there counts alone: three and four replacements. In
// new cases, do not put a hex digit right after a "\x" escape: it would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidUtf8,
    ::testing::Values(
        Utf8Case{"stray_byte_in_path", "https://h/\xFF", "https://h/" + kFffd},
        Utf8Case{"truncated_sequence_is_one", "https://h/\xE2\x82", "https://h/" + kFffd},
        Utf8Case{"truncated_then_ascii", "https://h/\xE2\x82x", "https://h/" + kFffd + "x"},
        Utf8Case{"surrogate_is_three", "https://h/\xED\xA0\x80", "https://h/" + kFffd + kFffd + kFffd},
        Utf8Case{"overlong_is_two", "https://h/\xC0\xAF", "https://h/" + kFffd + kFffd},
        Utf8Case{"above_max_is_four", "https://h/\xF4\x90\x80\x80", "https://h/" + kFffd + kFffd + kFffd + kFffd},
        Utf8Case{"valid_four_byte_kept", "https://h/\xF0\x9F\x98\x80", "https://h/%F0%9F%98%80"},
        Utf8Case{"in_query", "https://h/?\xFF", "https://h/?" + kFffd},
        Utf8Case{"in_fragment", "https://h/#\xFF", "https://h/#" + kFffd},
        Utf8Case{"in_opaque_path", "mailto:\xFFx", "mailto:" + kFffd + "x"},
        Utf8Case{"in_username", "https://\xFF@h/", "https://" + kFffd + "@h/"},
        Utf8Case{"in_opaque_host", "sc://h\xFF/", "sc://h" + kFffd + "/"},
        Utf8Case{"in_domain_fails", "https://h\xFF/", ""},
        Utf8Case{"in_scheme_fails", "ht\xFFtp://h/", ""}),
    [](const ::testing::TestParamInfo<Utf8Case>& param) { return std::string(param.param.name); });

}  // namespace
