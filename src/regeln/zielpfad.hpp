// A free path for a download in its folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace regeln {

// The first free path among ordner/name, "stem (1).ext" … "stem (999).ext";
// after that "stem (1000).ext" unchecked. Reserves nothing.
std::filesystem::path freier_zielpfad(const std::filesystem::path& ordner, std::string_view name);

}  // namespace regeln
