#include "shell/gtk/stop_loading.hpp"

namespace shell::gtk {

void stop_loading(WebKitWebView* view) {
  if (webkit_web_view_is_loading(view)) webkit_web_view_stop_loading(view);
}

void follow_loading(WebKitWebView* view, GtkWidget* item) {
  gtk_widget_set_sensitive(item, webkit_web_view_is_loading(view));
  // The handler goes with the item, which goes with its window before the view.
  g_signal_connect_object(view, "notify::is-loading", G_CALLBACK(+[](WebKitWebView* loading, GParamSpec*, gpointer target) {
                            gtk_widget_set_sensitive(GTK_WIDGET(target), webkit_web_view_is_loading(loading));
                          }),
                          item, GConnectFlags(0));
}

}  // namespace shell::gtk
