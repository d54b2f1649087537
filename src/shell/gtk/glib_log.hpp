// The shell's log (shell/log.hpp) on GLib's structured log, under the
// application's domain G_LOG_DOMAIN, which the build sets to the program's
// name: G_MESSAGES_DEBUG=zeltir-hub shows the debug messages, and the
// journal, where the session sends a program's log, keeps the warnings.
#pragma once

namespace shell::gtk {

// From now on to the end of the process. Main thread, before any thread of
// ours starts.
void log_to_glib();

}  // namespace shell::gtk
