#include "shell/gtk/history.hpp"

#include "shell/gtk/web_view_window.hpp"

namespace shell::gtk {
namespace {

// The buttons the X server numbers 8 and 9, as every browser reads them.
constexpr guint kBackButton = 8;
constexpr guint kForwardButton = 9;

bool can_step(WebKitWebView* view, HistoryStep step) {
  return step == HistoryStep::Back ? webkit_web_view_can_go_back(view) : webkit_web_view_can_go_forward(view);
}

constexpr const char* kFollowerKey = "shell-history-follower";

// Kept on the item, which no object of ours holds, for its handler: the
// item goes with its window before the view does.
struct Follower {
  WebKitWebView* view;
  HistoryStep step;
};

void update(GtkWidget* item) {
  const auto& follower = *static_cast<Follower*>(g_object_get_data(G_OBJECT(item), kFollowerKey));
  gtk_widget_set_sensitive(item, can_step(follower.view, follower.step));
}

}  // namespace

void step_history(WebKitWebView* view, HistoryStep step) {
  if (!can_step(view, step)) return;
  if (GtkWebViewWindow* window = GtkWebViewWindow::of(view)) window->step_history(step);
}

void follow_history(WebKitWebView* view, GtkWidget* item, HistoryStep step) {
  g_object_set_data_full(G_OBJECT(item), kFollowerKey, new Follower{view, step},
                         [](gpointer data) { delete static_cast<Follower*>(data); });
  update(item);
  // Every step and every new page changes the list; the handler goes with the item.
  g_signal_connect_object(
      webkit_web_view_get_back_forward_list(view), "changed",
      G_CALLBACK(+[](WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer target) {
        update(GTK_WIDGET(target));
      }),
      item, GConnectFlags(0));
}

void connect_history_buttons(WebKitWebView* view) {
  g_signal_connect(view, "button-press-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEventButton* event, gpointer) -> gboolean {
                     if (event->type != GDK_BUTTON_PRESS) return FALSE;
                     if (event->button != kBackButton && event->button != kForwardButton) return FALSE;
                     step_history(WEBKIT_WEB_VIEW(widget),
                                  event->button == kBackButton ? HistoryStep::Back : HistoryStep::Forward);
                     return TRUE;  // the page sees no click of these buttons
                   }),
                   nullptr);
}

}  // namespace shell::gtk
