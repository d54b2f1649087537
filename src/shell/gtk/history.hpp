// Back and forward through a web view's history. A step is a navigation of
// the view like any other: it asks the window's navigation hook first, and
// after the page's end it waits for the back-off as a reload does.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace shell::gtk {

enum class HistoryStep { Back, Forward };

// Steps if there is somewhere to go; nothing otherwise, nor for a view in
// none of our windows.
void step_history(WebKitWebView* view, HistoryStep step);

// Keeps `item` sensitive exactly while the view can step that way.
void follow_history(WebKitWebView* view, GtkWidget* item, HistoryStep step);

// The mouse's back and forward buttons step through the view's history.
void connect_history_buttons(WebKitWebView* view);

}  // namespace shell::gtk
