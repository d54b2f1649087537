#include "shell/gtk/open_page_dialog.hpp"

#include <vector>

#include "shell/gtk/page_dialog.hpp"

namespace shell::gtk {
namespace {

// The print dialog's type lives in GTK's Unix printing library, which the
// engine links, not we.
bool is_print_dialog(GtkWidget* window) {
  const GType print_dialog = g_type_from_name("GtkPrintUnixDialog");
  return print_dialog != 0 && g_type_is_a(G_OBJECT_TYPE(window), print_dialog);
}

SeenDialog::Kind kind_of(GtkWidget* window) {
  if (is_print_dialog(window)) return SeenDialog::Kind::Print;
  if (GTK_IS_FILE_CHOOSER_DIALOG(window)) return SeenDialog::Kind::FileChooser;
  return SeenDialog::Kind::Other;
}

// The windows shown over the view's window, the oldest first.
void add_shown_over(WebKitWebView* view, std::vector<SeenDialog>& seen) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* window = GTK_WIDGET(item->data);
    if (!gtk_widget_get_visible(window)) continue;
    if (GTK_WIDGET(gtk_window_get_transient_for(GTK_WINDOW(window))) != toplevel) continue;
    seen.push_back({window, kind_of(window)});
  }
  g_list_free(windows);
}

// The engine draws its own dialogs inside the view, the newest last.
void add_shown_in(WebKitWebView* view, std::vector<SeenDialog>& seen) {
  gtk_container_forall(GTK_CONTAINER(view),
                       +[](GtkWidget* child, gpointer into) {
                         if (!gtk_widget_get_visible(child)) return;
                         static_cast<std::vector<SeenDialog>*>(into)->push_back({child, SeenDialog::Kind::InView});
                       },
                       &seen);
}

}  // namespace

GtkWidget* open_page_dialog(WebKitWebView* view) {
  std::vector<SeenDialog> seen;
  add_shown_over(view, seen);
  add_shown_in(view, seen);
  const auto waiting = page_dialogs_of(view)->waiting_for_user(seen);
  return waiting ? GTK_WIDGET(*waiting) : nullptr;
}

}  // namespace shell::gtk
