// Printing the page a web view shows.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace shell::gtk {

// The engine's print operation with the system print dialog, modal on
// `parent`; returns once the dialog is answered (the printing itself goes on
// in the background).
void print_page(WebKitWebView* view, GtkWindow* parent);

}  // namespace shell::gtk
