// Inputs built to be large or pathological: each must parse to the right
// result, and a quadratic parser would not finish them in any sensible time.
#include <gtest/gtest.h>

#include <string>

#include "url/url.hpp"

namespace {

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

constexpr std::size_t kMany = 200000;

struct HostileCase {
  const char* name;
  std::string input;
  std::string href;  // empty: the input must fail to parse
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, ParsesCorrectly) {
  const auto& c = GetParam();
  const auto parsed = url::parse_optional(c.input);
  if (c.href.empty()) {
    EXPECT_FALSE(parsed.has_value());
    return;
  }
  ASSERT_TRUE(parsed.has_value());
  // Compared as a boolean: printing megabytes on failure helps nobody.
  EXPECT_TRUE(parsed->href() == c.href) << "href of " << parsed->href().size() << " bytes, expected "
                                        << c.href.size();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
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
    [](const ::testing::TestParamInfo<HostileCase>& param) { return std::string(param.param.name); });

}  // namespace
