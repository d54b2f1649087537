// The built-in configuration handed to the shell when the application is built.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct Identity {
  std::string product_name;
  std::string version;
  std::string identifier;  // reverse-domain, names the per-user folders
  std::string description;
  std::string website;    // shown in the about dialog
  std::string copyright;  // likewise
};

// One embedded file of the asset origin.
struct Asset {
  std::string_view path;          // "/offline.html"
  std::string_view content_type;  // "text/html"
  std::string_view bytes;
};

struct AssetOrigin {
  std::string scheme;  // "hubapp"
  std::string host;    // "localhost"
  std::span<const Asset> assets;
  std::string_view fallback_path;  // "/index.html"
};

struct Config {
  Identity identity;
  AssetOrigin assets;
  // The configured policy; the shell adds `script_digests` to its script-src.
  std::string security_policy;
  std::vector<std::string> script_digests;  // "'sha256-…'", in path order
  // Where the windows' documents may come from besides the asset origin
  // ("https://portal.example"): one from anywhere else, at the top or in a
  // frame, is blocked by the web view itself. Empty: documents are not
  // filtered, and a navigation a hook answers Leave is dropped.
  std::vector<std::string> document_origins;
  // Commands a page may call on the native side: none, so the shell installs
  // no page-to-native channel at all.
};

}  // namespace shell
