// The dialog through which a page waits for its user, as the window's
// PageDialogs tells it from the dialogs open over the window and in the view.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace shell::gtk {

// The dialog of the page of `view` that waits for the user; null when none does.
GtkWidget* open_page_dialog(WebKitWebView* view);

}  // namespace shell::gtk
