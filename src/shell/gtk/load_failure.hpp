// Reading the error of a failed main-frame load.
#pragma once

#include <glib.h>

#include "shell/main_frame_loads.hpp"

namespace shell::gtk {

// Stopped: an error of the policy domain (a download took the load over, a
// content rule blocked it, the engine cannot show it), of the plug-in domain
// (media took it over), or the engine's cancel (another navigation replaced
// it). Certificate: the engine refused the server's certificate. Every other
// error is the network's: refused, reset, name not resolved, a broken TLS
// handshake, a connection cancelled beneath the engine.
LoadFailure load_failure(const GError* error);

}  // namespace shell::gtk
