// Reading the error of a failed main-frame load.
#pragma once

#include <glib.h>

#include "shell/main_frame_loads.hpp"

namespace shell::gtk {

// An error of the policy domain (a download took the load over, a content
// rule blocked it, the engine cannot show it) or a cancel stopped the load;
// the engine's verdict on an untrusted certificate is Certificate; every other
// error is the network's.
LoadFailure load_failure(const GError* error);

}  // namespace shell::gtk
