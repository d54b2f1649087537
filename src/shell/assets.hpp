// The asset origin's rules, shared by every backend: which embedded file
// answers a path, and the security policy its HTML pages carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/config.hpp"
#include "url/url.hpp"

namespace shell {

// The file for `path`: the path itself, else path + ".html", else
// path + "/index.html", else the origin's fallback. Nullptr only when the
// fallback is missing from the table too.
const Asset* find_asset(const AssetOrigin& origin, std::string_view path);

// `policy` with `digests` added to its script-src directive, in order. A
// policy without script-src gets one holding just the digests.
std::string content_security_policy(std::string_view policy, const std::vector<std::string>& digests);

// How the origin answers a request for `address`: the file, and for an HTML
// file the Content-Security-Policy header's value `policy`. Nothing for
// another host, or when no file answers.
struct AssetAnswer {
  const Asset* asset;
  std::optional<std::string> policy;
};
std::optional<AssetAnswer> answer_asset_request(const AssetOrigin& origin, std::string_view policy,
                                                const url::Url& address);

}  // namespace shell
