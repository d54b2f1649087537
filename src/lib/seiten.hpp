// The embedded pages of the asset origin, generated at build time from web/.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "shell/config.hpp"

namespace zeltir {

// Every embedded file with its path and content type, in path order.
std::span<const shell::Asset> seiten();

// The SHA-256 source expressions of the embedded scripts ("'sha256-…'"), in
// the order of their paths ("/offline.js", "/start.js"), computed over the
// exact bytes that seiten() serves.
std::span<const std::string_view> skript_digests();

}  // namespace zeltir
