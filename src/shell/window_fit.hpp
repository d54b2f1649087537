// Window sizes that fit the screen: a window whose minimum is taller than
// the monitor's work area (a small screen, or a high scale factor) could
// never be seen whole.
#pragma once

#include "shell/window.hpp"

namespace shell {

// `wanted` content size, made no larger than what the work area leaves once
// `chrome` (menu bar, frame) is taken off; 0 where nothing is left.
Size fitted_content_size(Size wanted, Size work_area, Size chrome);

}  // namespace shell
