/*
 * Steps through the sorted kZoomSteps by binary search, so a percent between two steps works too,
 * and converts a level to and from its file text.
 */
#include "shell/zoom.hpp"

#include <algorithm>
#include <charconv>

namespace shell {

int zoom_in(int percent) {
  // Strictly greater: 100 gives 110, and so does 105.
  const auto* next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
  return next == kZoomSteps.end() ? kZoomSteps.back() : *next;
}

int zoom_out(int percent) {
  // First step not below `percent`; its predecessor is smaller: 105 finds 110, gives 100.
  const auto* next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
  return next == kZoomSteps.begin() ? kZoomSteps.front() : *(next - 1);
}

std::string format_zoom(int percent) { return std::to_string(percent) + "\n"; }

std::optional<int> parse_zoom(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return std::nullopt;
  }
  int percent = 0;
  // Cannot fail: one to three digits remain.
  std::from_chars(text.data(), text.data() + text.size(), percent);
  if (std::find(kZoomSteps.begin(), kZoomSteps.end(), percent) == kZoomSteps.end()) return std::nullopt;
  return percent;
}

}  // namespace shell
