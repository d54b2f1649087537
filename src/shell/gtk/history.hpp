// Back and forward through a web view's history. A step is a navigation of
// the view like any other: it asks the window's navigation hook first, and
// after the page's end it waits for the back-off as a reload does.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal_connection.hpp"

namespace shell::gtk {

enum class HistoryStep { Back, Forward };

// Steps if there is somewhere to go; nothing otherwise, nor for a view in
// none of our windows.
void step_history(WebKitWebView* view, HistoryStep step);

// A window's history controls: keeps its back and forward menu items
// sensitive exactly while the view can step that way, and lets the mouse's
// back and forward buttons step through the view's history.
class HistoryFollower {
 public:
  // `back` and `forward` are nullptr where the menu bar has no such item.
  HistoryFollower(WebKitWebView* view, GtkWidget* back, GtkWidget* forward);
  HistoryFollower(const HistoryFollower&) = delete;
  HistoryFollower& operator=(const HistoryFollower&) = delete;

 private:
  static void list_changed(WebKitBackForwardList* list, WebKitBackForwardListItem* added, gpointer removed,
                           gpointer self);
  static gboolean button_pressed(GtkWidget* widget, GdkEventButton* event, gpointer self);
  void update() const;

  WebKitWebView* view_;  // the window's, which outlives us
  // Our references, so an update after the window's destroy touches no freed item.
  GObjectPtr<GtkWidget> back_;
  GObjectPtr<GtkWidget> forward_;
  SignalConnection changed_;  // on the view's back-forward list
  SignalConnection pressed_;  // on the view
};

}  // namespace shell::gtk
