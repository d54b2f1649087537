// The dialogs through which a page waits for its user: its script dialogs
// and question before leaving, its sign-in, the print dialog, the file
// chooser, and the engine's own dialogs inside the view.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace shell::gtk {

// One of the dialogs of the page of `view` that is open, other than `except`;
// null when none is.
GtkWidget* open_page_dialog(WebKitWebView* view, GtkWidget* except);

}  // namespace shell::gtk
