// The German words for how far running downloads are: "12,4 von 30,0 MB ·
// noch 18 s". Sizes in decimal units (1 MB = 1 000 000 Bytes) with one
// decimal, as the desktop's file manager gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/download_progress.hpp"

namespace zeltir {

// "512 Bytes", "12,4 MB"; with a whole, both in the whole's unit:
// "0,5 von 30,0 MB".
std::string datenmenge(std::uint64_t erhalten, std::optional<std::uint64_t> gesamt);
// "noch 18 s" below a minute, "noch 3 min" below an hour, "noch 2 h" after.
std::string restzeit(std::uint64_t sekunden);
// The size, and " · " with the time left where it is known.
std::string download_fortschritt(const shell::DownloadProgress& fortschritt);

}  // namespace zeltir
