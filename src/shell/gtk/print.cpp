#include "shell/gtk/print.hpp"

namespace shell::gtk {

void print_page(WebKitWebView* view, GtkWindow* parent) {
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  if (webkit_print_operation_run_dialog(operation, parent) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
    g_object_unref(operation);
    return;
  }
  // Ours until the pages are printed (or printing failed).
  g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
}

}  // namespace shell::gtk
