// The application object: a GtkApplication that carries the launcher's
// activation token (shell/launch_token.hpp) to where a window is presented.
// A second start hands it to the running instance with its activation, and
// the running instance presents its window with the token it was handed; the
// first start's window is presented with its own. GTK 3 reads X11's startup
// id only, and on Wayland a window comes to the front only with a token.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace shell::gtk {

// A new application with this identifier (a full reference).
GtkApplication* new_launched_application(const std::string& identifier, const std::optional<std::string>& token);

}  // namespace shell::gtk
