/*
 * Prints a page through a GTK print dialog, either because the page asked or through print_page().
 * Both ways share one dialog slot: while a dialog is open, a page's request is dropped and
 * print_page() brings the open one forward. A page's request also passes its PageDialogs, which
 * can mute it or ask for a mute box; print_page() skips them. An OK response hands the chosen
 * settings to the print operation, and any other response prints nothing.
 */
#include "shell/gtk/print.hpp"

#include <gtk/gtkunixprint.h>

#include <memory>
#include <utility>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/page_dialog.hpp"
#include "shell/gtk/quit.hpp"

namespace shell::gtk {
namespace {

using PrintOperationPtr = GObjectPtr<WebKitPrintOperation>;

GtkWidget* new_print_dialog(WebKitWebView* view) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // A view in no window has a toplevel that is no GtkWindow; the dialog then gets no parent and
  // skips the ties to window and application below.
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
  // Other windows of the application keep taking input while the dialog is open.
  gtk_window_set_modal(GTK_WINDOW(dialog), FALSE);
  if (parent) {
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    if (GtkApplication* app = gtk_window_get_application(parent)) {
      gtk_window_set_application(GTK_WINDOW(dialog), app);
      add_quit_key(GTK_WINDOW(dialog), G_APPLICATION(app));
    }
  }
  return dialog;
}

// Prints as the dialog was answered with "Drucken".
void print_as_chosen(GtkWidget* dialog, WebKitPrintOperation* operation) {
  auto* print_dialog = GTK_PRINT_UNIX_DIALOG(dialog);
  // With the chosen printer's name, which the engine prints to.
  const GObjectPtr<GtkPrintSettings> settings(gtk_print_unix_dialog_get_settings(print_dialog));
  webkit_print_operation_set_print_settings(operation, settings.get());
  // The page setup is borrowed from the dialog, unlike the settings, which are a new reference; so
  // it is not wrapped.
  webkit_print_operation_set_page_setup(operation, gtk_print_unix_dialog_get_page_setup(print_dialog));
  // Ours until the pages are printed (or printing failed), which the engine
  // tells once.
  g_signal_connect_swapped(operation, "finished", G_CALLBACK(+[](PrintOperationPtr* held) { delete held; }),
                           new PrintOperationPtr(WEBKIT_PRINT_OPERATION(g_object_ref(operation))));
  // Started last, so that the reference held for "finished" is in place before the operation can
  // end.
  webkit_print_operation_print(operation);
}

}  // namespace

PagePrint::PagePrint(WebKitWebView* view, std::string mute_label)
    : view_(view), mute_label_(std::move(mute_label)), asked_(view, "print", G_CALLBACK(page_asks), this) {}

// The "destroy" handler clears the slot however the dialog goes. Without it `open_` would dangle
// and later requests would be dropped or present a dead window.
GtkWidget* PagePrint::new_dialog() {
  open_ = new_print_dialog(view_);
  open_gone_ = SignalConnection(open_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                                  static_cast<PagePrint*>(self)->open_ = nullptr;
                                }),
                                this);
  return open_;
}

gboolean PagePrint::page_asks(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
  auto* self = static_cast<PagePrint*>(data);
  // TRUE tells the engine that the request is handled, so it shows no dialog of its own.
  if (self->open_) return TRUE;
  const auto page = page_dialogs_of(view);
  const PageDialogShow how = page->show(PageDialogs::Clock::now());
  if (how == PageDialogShow::Muted) return TRUE;  // muted_answer: nothing printed
  GtkWidget* dialog = self->new_dialog();
  GtkWidget* mute = how == PageDialogShow::WithMute
                        ? add_mute_box(gtk_dialog_get_content_area(GTK_DIALOG(dialog)), self->mute_label_)
                        : nullptr;
  // The response comes long after this handler has returned, so the answer needs its own reference
  // to the operation.
  std::shared_ptr<WebKitPrintOperation> held(WEBKIT_PRINT_OPERATION(g_object_ref(operation)), GObjectUnref{});
  show_page_dialog(page, dialog, mute,
                   {.answered =
                        [held, dialog](gint response) {
                          // `dialog` is still alive here, because the answer runs before the
                          // response handler destroys it.
                          if (response == GTK_RESPONSE_OK) print_as_chosen(dialog, held.get());
                        },
                    .gone = [] {}});
  return TRUE;
}

void PagePrint::print_page() {
  if (open_) return gtk_window_present(GTK_WINDOW(open_));
  GtkWidget* dialog = new_dialog();
  // The closure owns the operation, so a dialog that goes without printing releases it too.
  g_signal_connect_data(dialog, "response", G_CALLBACK(+[](GtkDialog* answered, gint response, gpointer operation) {
                          if (response == GTK_RESPONSE_OK) {
                            print_as_chosen(GTK_WIDGET(answered), static_cast<PrintOperationPtr*>(operation)->get());
                          }
                          gtk_widget_destroy(GTK_WIDGET(answered));
                        }),
                        new PrintOperationPtr(webkit_print_operation_new(view_)),
                        [](gpointer operation, GClosure*) { delete static_cast<PrintOperationPtr*>(operation); },
                        GConnectFlags(0));
  gtk_widget_show(dialog);
}

}  // namespace shell::gtk
