/*
 * Picks the embedded file that answers a request and prepares the policy text for HTML pages.
 * answer_asset_request checks scheme and host, lets find_asset choose the file and attaches the
 * policy it was given, unchanged. It does not call content_security_policy, so digests must
 * already be in the policy passed to it.
 */
#include "shell/assets.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace shell {
namespace {

// The pointer refers to an element of origin.assets, not to a copy, so it must not outlive that
// element.
const Asset* exact(const AssetOrigin& origin, std::string_view path) {
  auto found = std::find_if(origin.assets.begin(), origin.assets.end(),
                            [&](const Asset& a) { return a.path == path; });
  return found == origin.assets.end() ? nullptr : &*found;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The directive's name, ASCII case-insensitively, is "script-src".
bool names_script_src(std::string_view directive) {
  auto begin = std::find_if_not(directive.begin(), directive.end(), is_space);
  auto end = std::find_if(begin, directive.end(), is_space);
  constexpr std::string_view kName = "script-src";
  // The four-iterator form also compares lengths, so "script-src-elem" does not match.
  return std::equal(begin, end, kName.begin(), kName.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

bool is_html(std::string_view content_type) {
  return content_type == "text/html" || content_type.substr(0, 10) == "text/html;";
}

std::string joined(const std::vector<std::string>& digests) {
  std::string text;
  for (const auto& d : digests) text += " " + d;
  return text;
}

}  // namespace

const Asset* find_asset(const AssetOrigin& origin, std::string_view path) {
  const std::string text(path);
  for (const std::string& candidate : {text, text + ".html", text + "/index.html"}) {
    if (const Asset* a = exact(origin, candidate)) return a;
  }
  return exact(origin, origin.fallback_path);
}

std::string content_security_policy(std::string_view policy, const std::vector<std::string>& digests) {
  // Without this return, a policy lacking script-src would gain an empty one, which blocks every
  // script.
  if (digests.empty()) return std::string(policy);
  std::size_t begin = 0;
  // With "<=" an empty policy or one ending in ';' yields a last, empty directive, which matches
  // nothing. The next begin then lies past the end and stops the loop.
  while (begin <= policy.size()) {
    std::size_t end = std::min(policy.find(';', begin), policy.size());
    std::string_view directive = policy.substr(begin, end - begin);
    if (names_script_src(directive)) {
      // Digests go right behind the directive's last non-space character. With digest D,
      // "script-src 'self' ; img-src *" becomes "script-src 'self' D ; img-src *".
      std::size_t kept = directive.size();
      while (kept > 0 && is_space(directive[kept - 1])) --kept;
      std::string out(policy.substr(0, begin + kept));
      out += joined(digests);
      out += policy.substr(begin + kept);
      return out;
    }
    begin = end + 1;
  }
  // No script-src was found, so one is appended: "default-src 'self'" becomes "default-src 'self';
  // script-src D", and an empty policy becomes "script-src D".
  std::string out(policy);
  while (!out.empty() && is_space(out.back())) out.pop_back();
  if (!out.empty() && out.back() != ';') out += ";";
  if (!out.empty()) out += " ";
  return out + "script-src" + joined(digests);
}

std::optional<AssetAnswer> answer_asset_request(const AssetOrigin& origin, std::string_view policy,
                                                const url::Url& address) {
  if (address.scheme() != origin.scheme || address.hostname() != origin.host) return std::nullopt;
  const Asset* asset = find_asset(origin, address.pathname());
  if (!asset) return std::nullopt;
  AssetAnswer answer{asset, std::nullopt};
  if (is_html(asset->content_type)) answer.policy = std::string(policy);
  return answer;
}

}  // namespace shell
