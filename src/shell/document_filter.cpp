/*
 * Blocks every document first, then appends exceptions for each origin that cancel the block, so
 * the order of the rules carries the meaning.
 */
#include "shell/document_filter.hpp"

#include <nlohmann/json.hpp>

namespace shell {
namespace {

using nlohmann::ordered_json;

// `text` as a regular expression matching exactly itself.
std::string literal(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Letters and digits stay bare because a backslash can give them a meaning of their own, as in
    // \d; a.b becomes a\.b.
    if (!plain) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

ordered_json let_through(const std::string& prefix) {
  return {{"trigger", {{"url-filter", "^" + literal(prefix)}}}, {"action", {{"type", "ignore-previous-rules"}}}};
}

}  // namespace

std::string document_filter_rules(const std::vector<std::string>& origins) {
  ordered_json rules = ordered_json::array();
  rules.push_back({{"trigger",
                    {{"url-filter", ".*"},
                     {"resource-type", {"document"}},
                     {"load-context", {"top-frame", "child-frame"}}}},
                   {"action", {{"type", "block"}}}});
  for (const std::string& origin : origins) {
    // The slash ends the host: without it portal.example would also admit portal.example.org.
    rules.push_back(let_through(origin + "/"));
    rules.push_back(let_through("blob:" + origin + "/"));
  }
  return rules.dump();
}

}  // namespace shell
