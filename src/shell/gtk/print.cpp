#include "shell/gtk/print.hpp"

#include <gtk/gtkunixprint.h>

#include <utility>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/page_dialog.hpp"
#include "shell/gtk/quit.hpp"

namespace shell::gtk {
namespace {

constexpr const char* kOpenDialogKey = "shell-print-dialog";

GtkWidget* open_dialog(WebKitWebView* view) {
  return static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(view), kOpenDialogKey));
}

GtkWidget* new_print_dialog(WebKitWebView* view) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWindow* parent = GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
  GtkWidget* dialog = gtk_print_unix_dialog_new(nullptr, parent);
  auto* print_dialog = GTK_PRINT_UNIX_DIALOG(dialog);
  // What the engine lays out itself, as its own dialog offers it.
  gtk_print_unix_dialog_set_manual_capabilities(
      print_dialog, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_NUMBER_UP | GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT |
                                         GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_REVERSE |
                                         GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                                         GTK_PRINT_CAPABILITY_SCALE));
  gtk_print_unix_dialog_set_embed_page_setup(print_dialog, TRUE);
  gtk_window_set_modal(GTK_WINDOW(dialog), FALSE);
  if (parent) {
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    if (GtkApplication* app = gtk_window_get_application(parent)) {
      gtk_window_set_application(GTK_WINDOW(dialog), app);
      add_quit_key(GTK_WINDOW(dialog), G_APPLICATION(app));
    }
  }
  g_object_set_data(G_OBJECT(view), kOpenDialogKey, dialog);
  // Disconnected when the view goes first.
  g_signal_connect_object(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer asking) {
                            g_object_set_data(G_OBJECT(asking), kOpenDialogKey, nullptr);
                          }),
                          view, GConnectFlags(0));
  return dialog;
}

// Prints as the dialog was answered with "Drucken".
void print_as_chosen(GtkWidget* dialog, WebKitPrintOperation* operation) {
  auto* print_dialog = GTK_PRINT_UNIX_DIALOG(dialog);
  // With the chosen printer's name, which the engine prints to.
  const GObjectPtr<GtkPrintSettings> settings(gtk_print_unix_dialog_get_settings(print_dialog));
  webkit_print_operation_set_print_settings(operation, settings.get());
  webkit_print_operation_set_page_setup(operation, gtk_print_unix_dialog_get_page_setup(print_dialog));
  // Ours until the pages are printed (or printing failed).
  g_signal_connect(g_object_ref(operation), "finished", G_CALLBACK(g_object_unref), nullptr);
  webkit_print_operation_print(operation);
}

gboolean page_asks_to_print(WebKitWebView* view, WebKitPrintOperation* operation, const std::string& mute_label) {
  if (open_dialog(view)) return TRUE;
  const auto page = page_dialogs_of(view);
  const PageDialogShow how = page->show(PageDialogs::Clock::now());
  if (how == PageDialogShow::Muted) return TRUE;  // muted_answer: nothing printed
  GtkWidget* dialog = new_print_dialog(view);
  GtkWidget* mute = how == PageDialogShow::WithMute
                        ? add_mute_box(gtk_dialog_get_content_area(GTK_DIALOG(dialog)), mute_label)
                        : nullptr;
  std::shared_ptr<WebKitPrintOperation> held(WEBKIT_PRINT_OPERATION(g_object_ref(operation)), GObjectUnref{});
  show_page_dialog(page, dialog, mute,
                   {.answered =
                        [held, dialog](gint response) {
                          if (response == GTK_RESPONSE_OK) print_as_chosen(dialog, held.get());
                        },
                    .gone = [] {}});
  return TRUE;
}

}  // namespace

void print_page(WebKitWebView* view) {
  if (GtkWidget* shown = open_dialog(view)) return gtk_window_present(GTK_WINDOW(shown));
  GtkWidget* dialog = new_print_dialog(view);
  g_signal_connect_data(dialog, "response", G_CALLBACK(+[](GtkDialog* answered, gint response, gpointer operation) {
                          if (response == GTK_RESPONSE_OK) {
                            print_as_chosen(GTK_WIDGET(answered), WEBKIT_PRINT_OPERATION(operation));
                          }
                          gtk_widget_destroy(GTK_WIDGET(answered));
                        }),
                        webkit_print_operation_new(view), [](gpointer operation, GClosure*) { g_object_unref(operation); },
                        GConnectFlags(0));
  gtk_widget_show(dialog);
}

void connect_page_print(WebKitWebView* view, std::string mute_label) {
  g_signal_connect_data(view, "print",
                        G_CALLBACK(+[](WebKitWebView* asking, WebKitPrintOperation* operation, gpointer label) {
                          return page_asks_to_print(asking, operation, *static_cast<std::string*>(label));
                        }),
                        new std::string(std::move(mute_label)),
                        [](gpointer label, GClosure*) { delete static_cast<std::string*>(label); }, GConnectFlags(0));
}

}  // namespace shell::gtk
