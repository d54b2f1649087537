/*
 * Ties each dialog a page opens to the PageDialogs count of its window. Showing a dialog counts it
 * as opened and hands a heap record to its "response" handler; the first response counts the
 * answer, tells the caller and destroys the dialog. When the handler's closure goes, its notify
 * frees the record.
 */
#include "shell/gtk/page_dialog.hpp"

#include <utility>

#include "shell/gtk/web_view_window.hpp"

namespace shell::gtk {
namespace {

PageDialogs::Clock::time_point now() { return PageDialogs::Clock::now(); }

struct Shown {
  std::shared_ptr<PageDialogs> dialogs;
  GtkWidget* dialog;
  GtkWidget* mute_box;
  PageDialogAnswer answer;
  bool answered = false;
};

void responded(GtkDialog* dialog, gint response, gpointer data) {
  auto* shown = static_cast<Shown*>(data);
  // One answer per dialog: nothing may reach it again on its way out.
  if (std::exchange(shown->answered, true)) return;
  // Read while the box still exists, since the destroy below takes it along; without a box the
  // answer never mutes.
  const bool mute = shown->mute_box && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(shown->mute_box));
  // Counted before the page hears it: its next dialog may follow at once.
  shown->dialogs->answered(shown->dialog, mute, now());
  shown->answer.answered(response);
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

}  // namespace

std::shared_ptr<PageDialogs> page_dialogs_of(WebKitWebView* view) {
  const GtkWebViewWindow* window = GtkWebViewWindow::of(view);
  return window ? window->page_dialogs() : std::make_shared<PageDialogs>();
}

GtkWidget* add_mute_box(GtkWidget* area, const std::string& label) {
  GtkWidget* box = gtk_check_button_new_with_label(label.c_str());
  gtk_container_add(GTK_CONTAINER(area), box);
  gtk_widget_show(box);
  return box;
}

void show_page_dialog(const std::shared_ptr<PageDialogs>& dialogs, GtkWidget* dialog, GtkWidget* mute_box,
                      PageDialogAnswer answer) {
  dialogs->opened(dialog);
  g_signal_connect_data(dialog, "response", G_CALLBACK(responded),
                        new Shown{dialogs, dialog, mute_box, std::move(answer)},
                        [](gpointer data, GClosure*) {
                          auto* shown = static_cast<Shown*>(data);
                          // After a response the flag is already set, so `answered` and `gone`
                          // never both run for one dialog.
                          if (!shown->answered) {
                            shown->answer.gone();
                            shown->dialogs->closed_unanswered(shown->dialog);
                          }
                          delete shown;
                        },
                        GConnectFlags(0));
  gtk_widget_show(dialog);
}

}  // namespace shell::gtk
