// Replacing a file so that it always holds either its old or its new
// contents, never a part of them.
#pragma once

#include <filesystem>
#include <string_view>

#include "shell/result.hpp"

namespace shell {

// Creates the file's folder and its parents if missing, writes `contents` to
// a new temporary file beside `file` ("<name>.<random>.tmp"), flushes it to
// disk and renames it over `file`. On failure the temporary file is removed
// and `file` is untouched. After a successful rename, the temporary files
// that earlier replacements of `file`, killed before their rename, left
// behind are removed.
Status replace_file(const std::filesystem::path& file, std::string_view contents);

}  // namespace shell
