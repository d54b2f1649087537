#include "shell/assets.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::array<shell::Asset, 4> kAssets{{
    {"/index.html", "text/html", "start"},
    {"/offline.html", "text/html", "offline"},
    {"/docs/index.html", "text/html", "docs"},
    {"/start.js", "text/javascript", "script"},
}};

shell::AssetOrigin origin(std::string_view fallback = "/index.html") {
  return {"hubapp", "localhost", kAssets, fallback};
}

struct Lookup {
  std::string_view path;
  std::string_view served;
};

class AssetLookup : public testing::TestWithParam<Lookup> {};

TEST_P(AssetLookup, ServesTheEntryTheCompletionsFind) {
  const shell::Asset* found = shell::find_asset(origin(), GetParam().path);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->bytes, GetParam().served);
}

INSTANTIATE_TEST_SUITE_P(Paths, AssetLookup,
                         testing::Values(Lookup{"/offline.html", "offline"}, Lookup{"/offline", "offline"},
                                         Lookup{"/start.js", "script"}, Lookup{"/docs", "docs"},
                                         Lookup{"/", "start"}, Lookup{"", "start"},
                                         Lookup{"/missing", "start"}, Lookup{"/start", "start"},
                                         Lookup{"/OFFLINE.html", "start"}, Lookup{"/offline.html/", "start"}));

TEST(AssetLookupFallback, MissingFallbackFindsNothing) {
  EXPECT_EQ(shell::find_asset(origin("/gone.html"), "/missing"), nullptr);
  EXPECT_NE(shell::find_asset(origin("/gone.html"), "/offline"), nullptr);
}

struct Request {
  std::string_view address;
  std::string_view served;  // "" when nothing answers
  bool with_policy;
};

class AssetRequest : public testing::TestWithParam<Request> {};

TEST_P(AssetRequest, AnswersItsHostWithThePolicyOnHtmlOnly) {
  auto address = url::parse_optional(GetParam().address);
  ASSERT_TRUE(address);
  auto answer = shell::answer_asset_request(origin(), "the policy", *address);
  if (GetParam().served.empty()) {
    EXPECT_FALSE(answer);
    return;
  }
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->asset->bytes, GetParam().served);
  EXPECT_EQ(answer->policy, GetParam().with_policy ? std::optional<std::string>("the policy") : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Requests, AssetRequest,
                         testing::Values(Request{"hubapp://localhost/offline.html", "offline", true},
                                         Request{"hubapp://localhost/offline?ziel=x#y", "offline", true},
                                         Request{"hubapp://localhost/", "start", true},
                                         Request{"hubapp://localhost/nope", "start", true},
                                         Request{"hubapp://localhost/start.js", "script", false},
                                         Request{"hubapp://LOCALHOST/start.js", "", false},  // an opaque host keeps its case
                                         Request{"hubapp://elsewhere/offline.html", "", false},
                                         Request{"hubapp://localhost.evil/offline.html", "", false},
                                         Request{"hubapp:///offline.html", "", false},
                                         Request{"https://localhost/offline.html", "", false}));

struct Policy {
  std::string_view configured;
  std::vector<std::string> digests;
  std::string_view served;
};

class SecurityPolicy : public testing::TestWithParam<Policy> {};

TEST_P(SecurityPolicy, AddsTheDigestsToScriptSrc) {
  EXPECT_EQ(shell::content_security_policy(GetParam().configured, GetParam().digests), GetParam().served);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, SecurityPolicy,
    testing::Values(
        Policy{"default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
               "connect-src 'none'; form-action 'none'; base-uri 'none'",
               {"'sha256-AAA='", "'sha256-BBB='"},
               "default-src 'self'; script-src 'self' 'sha256-AAA=' 'sha256-BBB='; style-src 'self' "
               "'unsafe-inline'; img-src 'self' data:; connect-src 'none'; form-action 'none'; base-uri 'none'"},
        Policy{"script-src 'self'", {"'sha256-A='"}, "script-src 'self' 'sha256-A='"},
        Policy{"script-src 'self'  ; img-src 'self'", {"'sha256-A='"}, "script-src 'self' 'sha256-A='  ; img-src 'self'"},
        Policy{"Script-Src 'self'", {"'sha256-A='"}, "Script-Src 'self' 'sha256-A='"},
        Policy{"script-src-elem 'self'; script-src 'none'", {"'sha256-A='"},
               "script-src-elem 'self'; script-src 'none' 'sha256-A='"},
        Policy{"default-src 'self'", {"'sha256-A='"}, "default-src 'self'; script-src 'sha256-A='"},
        Policy{"default-src 'self';", {"'sha256-A='"}, "default-src 'self'; script-src 'sha256-A='"},
        Policy{"", {"'sha256-A='"}, "script-src 'sha256-A='"},
        Policy{"script-src 'self'", {}, "script-src 'self'"}));

}  // namespace
