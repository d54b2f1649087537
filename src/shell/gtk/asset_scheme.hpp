// The asset origin: the embedded pages served on a custom URL scheme of the
// web views, for one host only, HTML answers carrying the security policy.
#pragma once

#include <webkit2/webkit2.h>

#include "shell/config.hpp"

namespace shell::gtk {

// Registers config.assets.scheme on `context` (secure, local) with a handler
// that keeps its own copy of what it needs. The asset bytes must stay valid
// for the life of the process.
void register_asset_scheme(WebKitWebContext* context, const Config& config);

}  // namespace shell::gtk
