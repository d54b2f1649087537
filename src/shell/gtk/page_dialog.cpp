#include "shell/gtk/page_dialog.hpp"

#include <utility>

namespace shell::gtk {
namespace {

constexpr const char* kPageDialogsKey = "shell-page-dialogs";

PageDialogs::Clock::time_point now() { return PageDialogs::Clock::now(); }

struct Shown {
  std::shared_ptr<PageDialogs> dialogs;
  GtkWidget* mute_box;
  PageDialogAnswer answer;
  bool answered = false;
};

void responded(GtkDialog* dialog, gint response, gpointer data) {
  auto* shown = static_cast<Shown*>(data);
  shown->answered = true;
  const bool mute = shown->mute_box && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(shown->mute_box));
  // Counted before the page hears it: its next dialog may follow at once.
  shown->dialogs->answered(mute, now());
  shown->answer.answered(response);
  // One answer per dialog: nothing may reach it again on its way out.
  g_signal_handlers_disconnect_by_func(dialog, reinterpret_cast<gpointer>(responded), data);
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

}  // namespace

void keep_page_dialogs(WebKitWebView* view, std::shared_ptr<PageDialogs> dialogs) {
  g_object_set_data_full(G_OBJECT(view), kPageDialogsKey, new std::shared_ptr<PageDialogs>(std::move(dialogs)),
                         [](gpointer data) { delete static_cast<std::shared_ptr<PageDialogs>*>(data); });
}

std::shared_ptr<PageDialogs> page_dialogs_of(WebKitWebView* view) {
  if (!g_object_get_data(G_OBJECT(view), kPageDialogsKey)) keep_page_dialogs(view, std::make_shared<PageDialogs>());
  return *static_cast<std::shared_ptr<PageDialogs>*>(g_object_get_data(G_OBJECT(view), kPageDialogsKey));
}

GtkWidget* add_mute_box(GtkWidget* area, const std::string& label) {
  GtkWidget* box = gtk_check_button_new_with_label(label.c_str());
  gtk_container_add(GTK_CONTAINER(area), box);
  gtk_widget_show(box);
  return box;
}

void show_page_dialog(const std::shared_ptr<PageDialogs>& dialogs, GtkWidget* dialog, GtkWidget* mute_box,
                      PageDialogAnswer answer) {
  dialogs->opened();
  g_signal_connect_data(dialog, "response", G_CALLBACK(responded),
                        new Shown{dialogs, mute_box, std::move(answer)},
                        [](gpointer data, GClosure*) {
                          auto* shown = static_cast<Shown*>(data);
                          if (!shown->answered) {
                            shown->answer.gone();
                            shown->dialogs->closed_unanswered();
                          }
                          delete shown;
                        },
                        GConnectFlags(0));
  gtk_widget_show(dialog);
}

}  // namespace shell::gtk
