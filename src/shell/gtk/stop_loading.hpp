// The item that stops a load, as Esc does in every browser.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace shell::gtk {

// Stops the view's load: the loading bar goes and the page that was shown
// stays.
void stop_loading(WebKitWebView* view);

// Keeps `item` sensitive only while `view` loads, so that its key (Esc)
// reaches the page and the find bar whenever nothing loads.
void follow_loading(WebKitWebView* view, GtkWidget* item);

}  // namespace shell::gtk
