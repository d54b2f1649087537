// Safe download file names: a server-proposed name becomes one bounded,
// non-empty file-name component, and a free path is found for it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace regeln {

// `vorschlag` is UTF-8 (bad sequences count as U+FFFD); the result is UTF-8,
// never empty, at most 120 code points, free of separators, control and
// forbidden characters, and starts with neither White_Space nor a full stop.
std::string sicherer_dateiname(std::string_view vorschlag);

// The first free path among ordner/name, "stem (1).ext" … "stem (999).ext";
// after that "stem (1000).ext" unchecked. Reserves nothing.
std::filesystem::path freier_zielpfad(const std::filesystem::path& ordner, std::string_view name);

}  // namespace regeln
