// Ending the application from anywhere: the quit command, its key in every
// window of ours, and the session's signals.
#pragma once

#include <gtk/gtk.h>

namespace shell::gtk {

// Ends the application's loop through its normal exit, whatever is open:
// every dialog is closed first, answered as cancelled, so that no page is
// left waiting for one.
void quit_through_dialogs(GApplication* app);

// Ctrl+Q in `window` (a dialog of `app`'s) quits as in the main window's
// menu: a dialog has no menu whose keys it would take.
void add_quit_key(GtkWindow* window, GApplication* app);

}  // namespace shell::gtk
