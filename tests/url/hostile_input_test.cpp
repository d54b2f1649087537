// Inputs the JSON data cannot carry: very large or pathological ones, which
// must parse to the right result (a quadratic parser would not finish them in
// any sensible time), bytes that are not UTF-8, read as U+FFFD one per
// maximal subpart of each ill-formed sequence, and the bytes the parser's
// scans stop at, placed at every offset of its eight-byte rounds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "url/url.hpp"

namespace {

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

struct HostileCase {
  std::string name;
  std::string input;
  std::string href;  // empty: the input must fail to parse
};

// A failure names its case, not the bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Short texts in full; megabytes only by their size.
std::string shown(const std::string& s) {
  return s.size() <= 200 ? '"' + s + '"' : std::to_string(s.size()) + " bytes";
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, ParsesToTheExpectedHref) {
  const auto& c = GetParam();
  const auto parsed = url::parse_optional(c.input);
  if (c.href.empty()) {
    EXPECT_FALSE(parsed.has_value()) << "parsed to " << shown(parsed->href());
    return;
  }
  ASSERT_TRUE(parsed.has_value());
  // Compared as a boolean: printing megabytes on failure helps nobody.
  EXPECT_TRUE(parsed->href() == c.href) << "href " << shown(parsed->href()) << ", expected " << shown(c.href);
}

constexpr std::size_t kMany = 200000;

INSTANTIATE_TEST_SUITE_P(
    Large, HostileInput,
    ::testing::Values(
        HostileCase{"many_double_dot_segments", "https://h/" + repeat("a/../", kMany) + "x", "https://h/x"},
        HostileCase{"many_dot_segments", "https://h/" + repeat("./", kMany) + "x", "https://h/x"},
        HostileCase{"deep_path_then_up", "https://h/" + repeat("a/", kMany) + repeat("../", kMany), "https://h/"},
        HostileCase{"many_percent_signs", "https://h/" + repeat("%", kMany), "https://h/" + repeat("%", kMany)},
        HostileCase{"many_spaces_in_query", "https://h/?" + repeat(" ", kMany) + "x",
                    "https://h/?" + repeat("%20", kMany) + "x"},
        HostileCase{"many_at_signs", "https://" + repeat("@", kMany) + "h/",
                    "https://" + repeat("%40", kMany - 1) + "@h/"},
        HostileCase{"many_colons_in_userinfo", "https://" + repeat(":", kMany) + "@h/",
                    "https://:" + repeat("%3A", kMany - 1) + "@h/"},
        HostileCase{"many_brackets_before_port", "https://" + repeat("[]", kMany) + ":1/", ""},
        HostileCase{"long_host", "https://" + repeat("a", kMany) + "/", "https://" + repeat("a", kMany) + "/"},
        HostileCase{"many_labels", "https://" + repeat("a.", kMany) + "b/", "https://" + repeat("a.", kMany) + "b/"},
        HostileCase{"long_ipv4_number", "https://0x" + repeat("0", kMany) + "1/", "https://0.0.0.1/"},
        HostileCase{"long_ipv4_overflow", "https://" + repeat("9", kMany) + "/", ""},
        HostileCase{"long_port", "https://h:" + repeat("0", kMany) + "1/", "https://h:1/"},
        HostileCase{"long_ipv6", "https://[" + repeat("1:", kMany) + "1]/", ""},
        HostileCase{"many_tabs", "https://h/" + repeat("\t", kMany) + "x", "https://h/x"},
        HostileCase{"long_opaque_path_with_spaces", "mailto:" + repeat(" a", kMany),
                    "mailto:" + repeat(" a", kMany)},
        HostileCase{"overlong_idn_label_fails_cleanly", "https://" + repeat("\xC3\xA4", 20000) + "/", ""},
        HostileCase{"many_invalid_bytes", "https://h/" + repeat("\xFF", kMany),
                    "https://h/" + repeat("%EF%BF%BD", kMany)}),
    zeltir::test::CaseName());

const std::string kFffd = "%EF%BF%BD";

INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, HostileInput,
    ::testing::Values(
        HostileCase{"stray_byte_in_path", "https://h/\xFF", "https://h/" + kFffd},
        HostileCase{"truncated_sequence_is_one", "https://h/\xE2\x82", "https://h/" + kFffd},
        HostileCase{"truncated_then_ascii", "https://h/\xE2\x82x", "https://h/" + kFffd + "x"},
        HostileCase{"surrogate_is_three", "https://h/\xED\xA0\x80", "https://h/" + kFffd + kFffd + kFffd},
        HostileCase{"overlong_is_two", "https://h/\xC0\xAF", "https://h/" + kFffd + kFffd},
        HostileCase{"above_max_is_four", "https://h/\xF4\x90\x80\x80", "https://h/" + kFffd + kFffd + kFffd + kFffd},
        HostileCase{"valid_four_byte_kept", "https://h/\xF0\x9F\x98\x80", "https://h/%F0%9F%98%80"},
        HostileCase{"tab_inside_a_sequence_does_not_join_it", "https://h/\xE2\t\x82\xAC",
                    "https://h/" + kFffd + kFffd + kFffd},
        HostileCase{"in_query", "https://h/?\xFF", "https://h/?" + kFffd},
        HostileCase{"in_fragment", "https://h/#\xFF", "https://h/#" + kFffd},
        HostileCase{"in_opaque_path", "mailto:\xFFx", "mailto:" + kFffd + "x"},
        HostileCase{"in_username", "https://\xFF@h/", "https://" + kFffd + "@h/"},
        HostileCase{"in_opaque_host", "sc://h\xFF/", "sc://h" + kFffd + "/"},
        HostileCase{"in_domain_fails", "https://h\xFF/", ""},
        HostileCase{"in_scheme_fails", "ht\xFFtp://h/", ""}),
    zeltir::test::CaseName());

// One byte of each kind the scans treat apart, after 0 to 17 plain bytes of
// path or query, so it falls on every offset of a round and on both sides of
// a round's end.
std::vector<HostileCase> scan_offset_cases() {
  struct Byte {
    const char* name;
    std::string byte;
    std::string in_path;   // what the path holds for it
    std::string in_query;  // what the query holds for it
  };
  const std::vector<Byte> bytes = {
      {"tab", "\t", "", ""},
      {"newline", "\n", "", ""},
      {"control", "\x01", "%01", "%01"},
      {"space", " ", "%20", "%20"},
      {"quote", "'", "'", "%27"},
      {"caret", "^", "%5E", "^"},
      {"invalid_byte", "\xFF", kFffd, kFffd},
      {"two_byte_sequence", "\xC3\xBC", "%C3%BC", "%C3%BC"},
      {"slash", "/", "/", "/"},
      {"backslash", "\\", "/", "\\"},
      {"question_mark", "?", "?", "?"},
      {"number_sign", "#", "#", "#"},
  };
  std::vector<HostileCase> cases;
  for (const auto& b : bytes) {
    for (std::size_t plain = 0; plain < 18; ++plain) {
      const std::string before(plain, 'a');
      const std::string at = "_after_" + std::to_string(plain);
      cases.push_back({std::string("path_") + b.name + at, "https://h/" + before + b.byte + "z",
                       "https://h/" + before + b.in_path + "z"});
      cases.push_back({std::string("query_") + b.name + at, "https://h/?" + before + b.byte + "z",
                       "https://h/?" + before + b.in_query + "z"});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ScanOffsets, HostileInput, ::testing::ValuesIn(scan_offset_cases()),
                         zeltir::test::CaseName());

}  // namespace
