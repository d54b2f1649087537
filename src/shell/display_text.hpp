// How our own texts show a name or an address that came from elsewhere (a
// page, a server, the file system): on one line, with nothing in it that is
// invisible or that reorders the text around it, and no longer than the
// place it has.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// `text` (UTF-8, each ill-formed sequence as U+FFFD) for a line of ours. A tab
// becomes a space; every other control character, line and paragraph
// separator, format character (bidi controls and marks, the soft hyphen,
// zero-width characters), other default-ignorable character (Hangul fillers,
// variation selectors) and unassigned code point becomes a visible escape
// such as "[U+2028]". When the result is longer than `max_length` characters
// (a user-perceived character counts one, an escape its length), its middle
// gives way to "…" (U+2026), so the start and the end (a file's extension)
// stay.
std::string display_text(std::string_view text, std::size_t max_length);

// The number of Unicode characters in UTF-8 `text`.
std::size_t character_count(std::string_view text);

}  // namespace shell
