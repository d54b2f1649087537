// The names a download's destination can be created under when the chosen
// one cannot be: the file system's limit on a name's length, and the next
// counter when something the free-path check could not see is in the way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// `name` (UTF-8) shortened to at most `limit` bytes, cut at a code-point
// boundary in front of the counter (" (3)") and the extension, which both
// stay. Only when those alone reach the limit is the whole name cut.
std::string fit_name(std::string_view name, std::size_t limit);

// The next candidate after `name`: "bericht (3).pdf" after "bericht (2).pdf",
// "bericht (1).pdf" after "bericht.pdf".
std::string next_candidate(std::string_view name);

}  // namespace shell
