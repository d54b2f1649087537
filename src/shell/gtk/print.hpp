// Printing the page a web view shows: the system's print dialog on the
// view's window, one at a time per view, never modal and the application's
// (Ctrl+Q quits in it), so that neither a page nor the dialog keeps the user
// from the window, its close and its menu. The engine prints the page once
// the dialog is answered with "Drucken".
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "shell/gtk/signal_connection.hpp"

namespace shell::gtk {

class PagePrint {
 public:
  // A page's own print requests on `view`, which must outlive this, count as
  // its dialogs (page_dialog.hpp): from the second in a row the dialog
  // carries the box labelled `mute_label`, a muted page prints nothing, and
  // a request while a print dialog is open is dropped.
  PagePrint(WebKitWebView* view, std::string mute_label);
  PagePrint(const PagePrint&) = delete;
  PagePrint& operator=(const PagePrint&) = delete;

  // The user's print (the menu, Ctrl+P); brings an open print dialog forward instead.
  void print_page();

 private:
  static gboolean page_asks(WebKitWebView* view, WebKitPrintOperation* operation, gpointer self);
  GtkWidget* new_dialog();

  WebKitWebView* view_;
  std::string mute_label_;
  GtkWidget* open_ = nullptr;  // the print dialog, while one is open
  // On the dialog, which may outlive us (it goes with its window), and on
  // the view; last, so they go first.
  SignalConnection open_gone_;
  SignalConnection asked_;
};

}  // namespace shell::gtk
