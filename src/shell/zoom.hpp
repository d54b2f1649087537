// Page zoom: the levels a user steps through and the small file that keeps
// the chosen level from one run to the next.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// In percent, as browsers offer them.
inline constexpr std::array<int, 14> kZoomSteps{30, 50, 67, 80, 90, 100, 110, 120, 133, 150, 170, 200, 240, 300};
inline constexpr int kNormalZoom = 100;
// A zoom file holds "300\n" at most; anything much larger is not one.
inline constexpr std::size_t kZoomFileLimit = 16;

// The next step above `percent`; the largest stays where it is.
int zoom_in(int percent);
// The next step below `percent`; the smallest stays where it is.
int zoom_out(int percent);

// The file's contents: the level's decimal digits and a newline.
std::string format_zoom(int percent);
// The level a file holds: digits, optionally one newline, naming one of the
// steps; nothing for anything else.
std::optional<int> parse_zoom(std::string_view text);

}  // namespace shell
