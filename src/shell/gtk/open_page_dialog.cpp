#include "shell/gtk/open_page_dialog.hpp"

#include "shell/gtk/dialogs.hpp"

namespace shell::gtk {
namespace {

// The print dialog's type lives in GTK's Unix printing library, which the
// engine links, not we.
bool is_print_dialog(GtkWidget* window) {
  const GType print_dialog = g_type_from_name("GtkPrintUnixDialog");
  return print_dialog != 0 && g_type_is_a(G_OBJECT_TYPE(window), print_dialog);
}

bool waits_for_the_user(GtkWidget* window, WebKitWebView* view) {
  return is_page_dialog(window, view) || is_print_dialog(window) || GTK_IS_FILE_CHOOSER_DIALOG(window);
}

// The engine shows its own dialogs (a sign-in we leave to it) inside the
// view itself.
GtkWidget* shown_child(WebKitWebView* view) {
  GtkWidget* found = nullptr;
  gtk_container_forall(GTK_CONTAINER(view),
                       +[](GtkWidget* child, gpointer result) {
                         if (gtk_widget_get_visible(child)) *static_cast<GtkWidget**>(result) = child;
                       },
                       &found);
  return found;
}

}  // namespace

GtkWidget* open_page_dialog(WebKitWebView* view, GtkWidget* except) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
    auto* window = GTK_WIDGET(item->data);
    if (window == except || !gtk_widget_get_visible(window)) continue;
    if (GTK_WIDGET(gtk_window_get_transient_for(GTK_WINDOW(window))) != toplevel) continue;
    if (waits_for_the_user(window, view)) found = window;
  }
  g_list_free(windows);
  return found ? found : shown_child(view);
}

}  // namespace shell::gtk
