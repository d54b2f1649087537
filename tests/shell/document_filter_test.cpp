#include "shell/document_filter.hpp"

#include <gtest/gtest.h>

#include <string>

namespace shell {
namespace {

TEST(DocumentFilter, BlocksEveryDocumentThenLetsTheOriginsAndTheirBlobsThrough) {
  EXPECT_EQ(document_filter_rules({"https://portal.example", "hubapp://localhost"}),
            R"([{"trigger":{"url-filter":".*","resource-type":["document"],"load-context":["top-frame","child-frame"]},)"
            R"("action":{"type":"block"}},)"
            R"({"trigger":{"url-filter":"^https\\:\\/\\/portal\\.example\\/"},"action":{"type":"ignore-previous-rules"}},)"
            R"({"trigger":{"url-filter":"^blob\\:https\\:\\/\\/portal\\.example\\/"},)"
            R"("action":{"type":"ignore-previous-rules"}},)"
            R"({"trigger":{"url-filter":"^hubapp\\:\\/\\/localhost\\/"},"action":{"type":"ignore-previous-rules"}},)"
            R"({"trigger":{"url-filter":"^blob\\:hubapp\\:\\/\\/localhost\\/"},)"
            R"("action":{"type":"ignore-previous-rules"}}])");
}

// Every character but letters and digits stands for itself, so an origin is
// matched only as it is written, and only up to its slash: a longer host or a
// user name before the host is not the origin.
TEST(DocumentFilter, MatchesAPortAndAnIpv6HostLiterally) {
  const std::string rules = document_filter_rules({"http://[::1]:8080"});
  EXPECT_NE(rules.find(R"("^http\\:\\/\\/\\[\\:\\:1\\]\\:8080\\/")"), std::string::npos) << rules;
}

TEST(DocumentFilter, WithoutOriginsBlocksEveryDocument) {
  EXPECT_EQ(document_filter_rules({}),
            R"([{"trigger":{"url-filter":".*","resource-type":["document"],"load-context":["top-frame","child-frame"]},)"
            R"("action":{"type":"block"}}])");
}

}  // namespace
}  // namespace shell
