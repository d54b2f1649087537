// The system opener: the user's default application for an address.
#pragma once

#include <string>

#include "shell/application.hpp"

namespace shell::gtk {

// Hands `uri` as one value to GIO's default handler for its scheme and
// returns once it is launched. No shell and no terminal are involved.
// NoProgram when the desktop has no handler for it.
OpenOutcome open_with_default_handler(const std::string& uri);

}  // namespace shell::gtk
