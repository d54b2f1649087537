// Printing the page a web view shows: the system's print dialog on the
// view's window, one at a time per view, never modal and the application's
// (Ctrl+Q quits in it), so that neither a page nor the dialog keeps the user
// from the window, its close and its menu. The engine prints the page once
// the dialog is answered with "Drucken".
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace shell::gtk {

// The user's print (the menu, Ctrl+P); brings an open print dialog forward instead.
void print_page(WebKitWebView* view);

// A page's own print requests count as its dialogs (page_dialog.hpp): from
// the second in a row the dialog carries the box labelled `mute_label`, a
// muted page prints nothing, and a request while a print dialog is open is
// dropped.
void connect_page_print(WebKitWebView* view, std::string mute_label);

}  // namespace shell::gtk
