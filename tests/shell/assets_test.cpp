/*
 * Runs table-driven cases through three functions: finding an asset by path, answering a whole
 * request address, and adding script digests to a policy text. The first two share one small asset
 * table and a helper that wraps it in an origin, so a request case passes through address parsing,
 * the host check and the same path lookup. Every asset body is a different short word, and
 * comparing the bytes therefore tells which entry was served. The policy cases are plain text in,
 * text out, and share nothing with the rest.
 */
#include "shell/assets.hpp"

#include <gtest/gtest.h>

#include <array>

#include "support/case_name.hpp"

namespace {

// There is no "/start.html" beside "/start.js", so a lookup of "/start" shows that only ".html" is
// completed and a script has to be named in full. Keep the bodies distinct, or the cases can no
// longer tell the entries apart.
constexpr std::array<shell::Asset, 4> kAssets{{
    {"/index.html", "text/html", "start"},
    {"/offline.html", "text/html", "offline"},
    {"/docs/index.html", "text/html", "docs"},
    {"/start.js", "text/javascript", "script"},
}};

// The fallback can be set so that a test can name a path the table lacks. The table and the
// literals have static storage, so the returned origin may refer to them after the call.
shell::AssetOrigin origin(std::string_view fallback = "/index.html") {
  return {"hubapp", "localhost", kAssets, fallback};
}

struct Lookup {
  const char* name;
  std::string_view path;
  std::string_view served;
};

class AssetLookup : public testing::TestWithParam<Lookup> {};

TEST_P(AssetLookup, ServesTheEntryTheCompletionsFind) {
  const shell::Asset* found = shell::find_asset(origin(), GetParam().path);
  // Has to stop the test here, because the next line dereferences the pointer.
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->bytes, GetParam().served);
}

// "/offline" is found as "/offline.html" and "/docs" as "/docs/index.html". "start" is the body of
// both the root page and the fallback, so a row expecting it for an unknown path shows that no
// closer entry matched: "/offline.html/" is not taken for "/offline.html".
INSTANTIATE_TEST_SUITE_P(Paths, AssetLookup,
                         testing::Values(Lookup{"exact", "/offline.html", "offline"},
                                         Lookup{"html_completed", "/offline", "offline"},
                                         Lookup{"script", "/start.js", "script"},
                                         Lookup{"folder_index", "/docs", "docs"},
                                         Lookup{"root", "/", "start"}, Lookup{"empty", "", "start"},
                                         Lookup{"missing_falls_back", "/missing", "start"},
                                         Lookup{"no_html_completion_for_a_script", "/start", "start"},
                                         Lookup{"case_matters", "/OFFLINE.html", "start"},
                                         Lookup{"trailing_slash", "/offline.html/", "start"}),
                         zeltir::test::CaseName());

TEST(AssetLookupFallback, MissingFallbackFindsNothing) {
  // The fallback is looked up in the table like any other path, so one that is not there yields
  // null instead of an entry.
  EXPECT_EQ(shell::find_asset(origin("/gone.html"), "/missing"), nullptr);
  // Completion comes before the fallback: "/offline" still finds its page although the fallback is
  // missing.
  EXPECT_NE(shell::find_asset(origin("/gone.html"), "/offline"), nullptr);
}

struct Request {
  const char* name;
  std::string_view address;
  std::string_view served;  // "" when nothing answers
  // Read only when `served` is not empty; rows without an answer leave it false.
  bool with_policy;
};

class AssetRequest : public testing::TestWithParam<Request> {};

TEST_P(AssetRequest, AnswersItsHostWithThePolicyOnHtmlOnly) {
  auto address = url::parse_optional(GetParam().address);
  ASSERT_TRUE(address);
  auto answer = shell::answer_asset_request(origin(), "the policy", *address);
  // No answer at all is expected here, which differs from the fallback page; returning early keeps
  // the checks below from dereferencing an empty optional.
  if (GetParam().served.empty()) {
    EXPECT_FALSE(answer);
    return;
  }
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->asset->bytes, GetParam().served);
  // A script's answer must hold no policy, not an empty one, hence the comparison with nullopt.
  EXPECT_EQ(answer->policy, GetParam().with_policy ? std::optional<std::string>("the policy") : std::nullopt);
}

// "/offline?ziel=x#y" is served as "offline" because only the path takes part in the lookup. An
// unknown path on the right host gets the fallback page, while a wrong scheme or host gets no
// answer.
INSTANTIATE_TEST_SUITE_P(Requests, AssetRequest,
                         testing::Values(Request{"page", "hubapp://localhost/offline.html", "offline", true},
                                         Request{"query_and_fragment", "hubapp://localhost/offline?ziel=x#y", "offline",
                                                 true},
                                         Request{"root", "hubapp://localhost/", "start", true},
                                         Request{"missing_falls_back", "hubapp://localhost/nope", "start", true},
                                         Request{"script_without_policy", "hubapp://localhost/start.js", "script",
                                                 false},
                                         // An opaque host keeps its case.
                                         Request{"host_in_capitals", "hubapp://LOCALHOST/start.js", "", false},
                                         Request{"other_host", "hubapp://elsewhere/offline.html", "", false},
                                         Request{"longer_host", "hubapp://localhost.evil/offline.html", "", false},
                                         Request{"no_host", "hubapp:///offline.html", "", false},
                                         Request{"other_scheme", "https://localhost/offline.html", "", false}),
                         zeltir::test::CaseName());

struct Policy {
  const char* name;
  std::string_view configured;
  // Complete source expressions with their single quotes, which show up in the served policy
  // exactly as given.
  std::vector<std::string> digests;
  std::string_view served;
};

class SecurityPolicy : public testing::TestWithParam<Policy> {};

TEST_P(SecurityPolicy, AddsTheDigestsToScriptSrc) {
  EXPECT_EQ(shell::content_security_policy(GetParam().configured, GetParam().digests), GetParam().served);
}

// Digests go directly behind the last source of script-src, so the two spaces before a semicolon
// end up after them. Without a script-src one is appended, with "; " in between, with only a space
// if the policy already ends in a semicolon, and with nothing in front if the policy is empty.
INSTANTIATE_TEST_SUITE_P(
    Policies, SecurityPolicy,
    testing::Values(
        Policy{"product_policy",
               "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
               "connect-src 'none'; form-action 'none'; base-uri 'none'",
               {"'sha256-AAA='", "'sha256-BBB='"},
               "default-src 'self'; script-src 'self' 'sha256-AAA=' 'sha256-BBB='; style-src 'self' "
               "'unsafe-inline'; img-src 'self' data:; connect-src 'none'; form-action 'none'; base-uri 'none'"},
        Policy{"script_src_only", "script-src 'self'", {"'sha256-A='"}, "script-src 'self' 'sha256-A='"},
        Policy{"spaces_before_the_semicolon", "script-src 'self'  ; img-src 'self'", {"'sha256-A='"},
               "script-src 'self' 'sha256-A='  ; img-src 'self'"},
        Policy{"directive_in_any_case", "Script-Src 'self'", {"'sha256-A='"}, "Script-Src 'self' 'sha256-A='"},
        Policy{"script_src_elem_is_another_directive", "script-src-elem 'self'; script-src 'none'", {"'sha256-A='"},
               "script-src-elem 'self'; script-src 'none' 'sha256-A='"},
        Policy{"script_src_added", "default-src 'self'", {"'sha256-A='"}, "default-src 'self'; script-src 'sha256-A='"},
        Policy{"script_src_added_after_a_semicolon", "default-src 'self';", {"'sha256-A='"},
               "default-src 'self'; script-src 'sha256-A='"},
        Policy{"empty_policy", "", {"'sha256-A='"}, "script-src 'sha256-A='"},
        Policy{"no_digests", "script-src 'self'", {}, "script-src 'self'"}),
    zeltir::test::CaseName());

}  // namespace
