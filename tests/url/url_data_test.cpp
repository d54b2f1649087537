// Conformance from data: the web-platform-tests URL cases without a base URL,
// and our own regressions in the same schema, run by one parameterized test.
// Each input is copied into an exactly sized heap buffer so sanitizers catch
// any read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "json_reader.hpp"
#include "support/case_name.hpp"
#include "url/url.hpp"

namespace {

using url_test::Json;

// Turns JSON test data into gtest cases and checks the URL parser against them. load_cases reads a
// data file, filters its entries, joins them with the exclusions and hands the cases to the two
// instantiations at the end, while gtest registers tests and before one runs. The test body then
// takes a case, parses its input and compares the outcome. A data file that cannot be loaded
// travels the same way, as a case carrying the error text.
struct Case {
  std::string name;
  std::string input;
  bool failure = false;
  std::map<std::string, std::string> expected;  // getter name -> value
  std::string skip_reason;                      // from the exclusions file
  std::string load_error;                       // the data could not be read
};

// A failure names its case, not the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Test names may only hold letters, digits and '_'.
std::string readable_name(std::size_t index, const std::string& input) {
  // The index keeps names unique when two inputs reduce to the same letters. Index 7 with the
  // input "a: b" gives 0007_a_b, because a run of other characters collapses into one underscore.
  std::string name = std::to_string(index);
  // The min keeps the unsigned subtraction from wrapping once the index has more than four digits.
  name.insert(0, 4 - std::min<std::size_t>(4, name.size()), '0');
  name += '_';
  for (const char c : input) {
    if (name.size() >= 56) break;
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum) {
      name += c;
    } else if (name.back() != '_') {
      name += '_';
    }
  }
  return name;
}

// Each line of the exclusions file: a JSON string (the input), then the reason.
std::map<std::string, std::string> read_exclusions(const std::string& path) {
  std::map<std::string, std::string> exclusions;
  std::istringstream lines(read_file(path));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] != '"') continue;
    // Finds the closing quote, stepping over a backslash together with the character after it, so
    // an escaped quote does not end the string. In "a\"b" the index goes 1, 2, 4, 5 and stops on
    // the last quote.
    std::size_t end = 1;
    while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
    // Decoded before use as a key, because load_cases looks up inputs that the same parser has
    // decoded.
    const Json input = url_test::parse_json(line.substr(0, end + 1));
    const auto reason_begin = line.find_first_not_of(" \t", end + 1);
    // An entry without a reason still needs a text: an empty skip_reason means the case runs.
    exclusions[input.string] = reason_begin == std::string::npos ? "excluded" : line.substr(reason_begin);
  }
  return exclusions;
}

const char* const kGetters[] = {"href", "protocol", "username", "password", "host",
                                "hostname", "port", "pathname", "search", "hash"};

std::vector<Case> load_cases(const std::string& file, bool with_exclusions) {
  const std::string dir = ZELTIR_URL_TEST_DATA_DIR;
  try {
    const Json data = url_test::parse_json(read_file(dir + "/" + file));
    const auto exclusions =
        with_exclusions ? read_exclusions(ZELTIR_URL_EXCLUSIONS_FILE) : std::map<std::string, std::string>{};
    std::vector<Case> cases;
    for (const Json& entry : data.array) {
      if (entry.type != Json::Type::Object) continue;  // comments between the cases
      const Json* base = entry.find("base");
      // A missing base and a null one both count as no base.
      if (base != nullptr && base->type != Json::Type::Null) continue;
      Case c;
      c.input = entry.find("input")->string;
      // Numbered by the cases kept so far, so entries passed over leave no gaps.
      c.name = readable_name(cases.size(), c.input);
      const Json* failure = entry.find("failure");
      c.failure = failure != nullptr && failure->boolean;
      for (const char* getter : kGetters) {
        // Getters the entry does not mention stay out of the map and are not compared.
        if (const Json* value = entry.find(getter)) c.expected[getter] = value->string;
      }
      if (const auto it = exclusions.find(c.input); it != exclusions.end()) c.skip_reason = it->second;
      cases.push_back(std::move(c));
    }
    return cases;
  } catch (const std::exception& e) {
    // Passed on, the exception would strike during registration. As a single case it becomes an
    // ordinary test failure that shows the message.
    Case broken;
    broken.name = "data_not_loaded";
    broken.load_error = e.what();
    return {broken};
  }
}

// The last return also takes any name without a branch of its own, so a new entry in kGetters
// needs one here.
std::string getter(const url::Url& u, const std::string& name) {
  if (name == "href") return u.href();
  if (name == "protocol") return std::string(u.protocol());
  if (name == "username") return std::string(u.username());
  if (name == "password") return std::string(u.password());
  if (name == "host") return std::string(u.host());
  if (name == "hostname") return std::string(u.hostname());
  if (name == "port") return std::string(u.port());
  if (name == "pathname") return std::string(u.pathname());
  if (name == "search") return std::string(u.search());
  return std::string(u.hash());
}

class UrlData : public ::testing::TestWithParam<Case> {};

TEST_P(UrlData, ParsesAsExpected) {
  const Case& c = GetParam();
  ASSERT_TRUE(c.load_error.empty()) << c.load_error;
  if (!c.skip_reason.empty()) GTEST_SKIP() << c.skip_reason;

  const std::unique_ptr<char[]> exact(new char[c.input.size()]);
  std::memcpy(exact.get(), c.input.data(), c.input.size());
  const auto result = url::parse(std::string_view(exact.get(), c.input.size()));

  if (c.failure) {
    EXPECT_TRUE(std::holds_alternative<url::ParseFailure>(result)) << "input: " << c.input;
    return;
  }
  const auto* parsed = std::get_if<url::Url>(&result);
  // The message is built only when the assertion fails, so std::get is not reached with a parsed
  // Url.
  ASSERT_NE(parsed, nullptr) << "input: " << c.input << "\nfailed with "
                             << std::get<url::ParseFailure>(result).reason;
  for (const auto& [name, value] : c.expected) {
    EXPECT_EQ(getter(*parsed, name), value) << name << " of input: " << c.input;
  }
  // A serialisation parses back to itself.
  const auto again = url::parse_optional(parsed->href());
  ASSERT_TRUE(again.has_value()) << "href does not parse: " << parsed->href();
  EXPECT_EQ(again->href(), parsed->href());
}

INSTANTIATE_TEST_SUITE_P(Wpt, UrlData, ::testing::ValuesIn(load_cases("wpt/urltestdata.json", true)),
                         zeltir::test::CaseName());
// No exclusions apply here, so none of these cases can be skipped.
INSTANTIATE_TEST_SUITE_P(Regressions, UrlData, ::testing::ValuesIn(load_cases("url_regressions.json", false)),
                         zeltir::test::CaseName());

}  // namespace
