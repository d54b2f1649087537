#include "shell/fullscreen_bar.hpp"

namespace shell {

bool menu_bar_shown(const BarSituation& situation) {
  if (!situation.fullscreen || situation.menu_open) return true;
  if (!situation.pointer_y) return false;
  // Once shown it stays while the pointer is on it, so that it can be used.
  const int reach = situation.shown ? situation.height : kRevealEdge;
  return *situation.pointer_y < reach;
}

}  // namespace shell
