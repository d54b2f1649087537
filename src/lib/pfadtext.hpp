// Paths as text for names and notices.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zeltir {

// The path's last component as UTF-8 text, every ill-formed byte sequence as
// U+FFFD. Trailing separators and "." components are passed over; the text is
// empty when nothing is left (an empty path, the root) or the path ends in "..".
std::string letzter_name(const std::filesystem::path& pfad);

// A file's or folder's name as our notices and bars show it: on one line,
// every invisible character made visible, at most `kNamenslaenge` characters.
inline constexpr std::size_t kNamenslaenge = 48;
std::string angezeigter_name(std::string_view name);

}  // namespace zeltir
