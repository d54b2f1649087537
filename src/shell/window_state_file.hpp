// Reading the window-state file. It is written with replace_file
// (atomic_file.hpp).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

// The file's bytes, or nothing when it is missing or cannot be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& file);

}  // namespace shell
