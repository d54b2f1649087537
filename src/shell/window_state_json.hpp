// The window-state file's text: a JSON object mapping window labels to
// entries. Reading is strict: anything doubtful makes the whole text unusable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/window_state.hpp"

namespace shell {

// The memory the text describes, or nothing when it is unusable: not one JSON
// object followed only by white space, an entry neither an object nor an
// array of the ten values, a key missing or repeated, a value of the wrong
// type or out of range. Unknown keys inside an entry are skipped.
std::optional<WindowStateMemory> parse_window_state(std::string_view text);

// Two-space indentation, one member per line, the entry's keys in their fixed
// order, no newline after the closing brace.
std::string format_window_state(const WindowStateMemory& memory);

}  // namespace shell
