// What web content may do in a window, set rather than inherited from the
// engine's defaults.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "shell/hardware_acceleration.hpp"

namespace shell::gtk {

// Scripts run, with no inspector, no window opened without a gesture, no
// clipboard access of their own, no file URL reaching other files or
// origins, nothing on the standard output; GPU compositing as
// `acceleration` says.
void apply_web_settings(WebKitSettings* settings, const std::string& user_agent, Acceleration acceleration);

}  // namespace shell::gtk
