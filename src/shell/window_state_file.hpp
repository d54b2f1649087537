// Reading the window-state file. It is written with replace_file
// (atomic_file.hpp).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace shell {

// A real state file holds a few hundred bytes; anything larger is not one.
inline constexpr std::size_t kStateFileLimit = std::size_t{1} << 20;

// The file's bytes, or nothing when it is missing, cannot be read, is not a
// regular file (a folder, a FIFO, a device) or holds more than `limit` bytes.
// Never blocks on a FIFO and never reads more than `limit` + 1 bytes.
std::optional<std::string> read_whole_file(const std::filesystem::path& file,
                                           std::size_t limit = kStateFileLimit);

}  // namespace shell
