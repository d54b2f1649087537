// Ending the application from anywhere: the quit command, its key in any of
// the application's windows, and the session's signals.
#pragma once

#include <gtk/gtk.h>

namespace shell::gtk {

// Ends the application's loop through its normal exit, whatever is open:
// every dialog is closed first, answered as cancelled, so that none holds a
// nested loop (the print dialog runs one) or a page that waits for it.
void quit_through_dialogs(GApplication* app);

// Ctrl+Q quits from every window that belongs to the application, our
// dialogs included, not only from the window whose menu carries it.
void add_quit_action(GtkApplication* app);

}  // namespace shell::gtk
