// Paths as text for names and notices.
#pragma once

#include <filesystem>
#include <string>

namespace zeltir {

// The path's last component as UTF-8 text, every ill-formed byte sequence as
// U+FFFD. Trailing separators and "." components are passed over; the text is
// empty when nothing is left (an empty path, the root) or the path ends in "..".
std::string letzter_name(const std::filesystem::path& pfad);

}  // namespace zeltir
