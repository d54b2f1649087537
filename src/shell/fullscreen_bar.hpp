// The menu bar in full screen: out of the way, as a browser's bars are there,
// but within reach: it comes while the pointer rests at the screen's top edge
// (and stays while the pointer is on it) or while one of its menus is open.
#pragma once

#include <optional>

namespace shell {

// How far from the top the pointer reveals the hidden bar.
inline constexpr int kRevealEdge = 2;

struct BarSituation {
  bool fullscreen = false;
  // Over the window, counted from its top; none while the pointer is elsewhere.
  std::optional<int> pointer_y;
  bool menu_open = false;
  bool shown = true;  // as it is now
  int height = 0;     // of the bar, when shown
};

// Whether the menu bar shows.
bool menu_bar_shown(const BarSituation& situation);

}  // namespace shell
