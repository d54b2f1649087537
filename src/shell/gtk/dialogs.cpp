/*
 * Builds message dialogs and hands the user's answer to a callback away from the GTK thread where
 * possible. Construction is shared: new_page_dialog derives parent and application from a web
 * view, and present_message adds the response handler and shows the dialog. The two builders
 * return it unshown, so that callers can connect their handlers first.
 */
#include "shell/gtk/dialogs.hpp"

#include <cassert>
#include <system_error>
#include <thread>
#include <utility>

#include "shell/gtk/accessible_name.hpp"
#include "shell/gtk/dialog_placement.hpp"
#include "shell/gtk/quit.hpp"

namespace shell::gtk {
namespace {

GtkMessageType message_type(MessageKind kind) {
  switch (kind) {
    case MessageKind::Info:
      return GTK_MESSAGE_INFO;
    case MessageKind::Warning:
      return GTK_MESSAGE_WARNING;
    case MessageKind::Error:
      return GTK_MESSAGE_ERROR;
  }
  // With assertions compiled out, a value outside the enum gives a dialog of no particular kind.
  assert(false && "a message is of one of its three kinds");
  return GTK_MESSAGE_OTHER;
}

// Runs `on_answer` with `answer` on a new detached thread; here when no
// thread can be started, since an exception would end the process inside a
// GTK callback.
void answer_on_own_thread(const std::function<void(MessageAnswer)>& on_answer, MessageAnswer answer) {
  try {
    // A copy: should the thread not start, the function is still here.
    std::thread(on_answer, answer).detach();
  } catch (const std::system_error&) {
    // This blocks the main loop until the callback returns, with the dialog still open.
    on_answer(answer);
  }
}

void answered(GtkDialog* dialog, gint response, gpointer data) {
  auto* on_answer = static_cast<std::function<void(MessageAnswer)>*>(data);
  // Cancel, Escape and the window's close button all count as Dismissed; only the affirmative
  // button gives ACCEPT.
  const MessageAnswer answer =
      response == GTK_RESPONSE_ACCEPT ? MessageAnswer::Affirmative : MessageAnswer::Dismissed;
  answer_on_own_thread(*on_answer, answer);
  // One answer per dialog: it goes with this one.
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

}  // namespace

GtkWidget* new_message_dialog(GtkApplication* app, GtkWindow* parent, GtkMessageType type, const std::string& title,
                              const char* message, const std::string* dismiss, const std::string& affirmative) {
  const auto flags = parent ? GTK_DIALOG_DESTROY_WITH_PARENT : GtkDialogFlags(0);
  // The text is an argument and not the format, so a message such as "50% done" appears as
  // written.
  GtkWidget* dialog = gtk_message_dialog_new(parent, flags, type, GTK_BUTTONS_NONE, "%s", message);
  if (app) {
    gtk_window_set_application(GTK_WINDOW(dialog), app);
    add_quit_key(GTK_WINDOW(dialog), G_APPLICATION(app));
  }
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  // Named by its title: the toolkit names a message dialog by its kind, in English.
  set_accessible_name(dialog, title);
  // Without a dismiss label the single button still answers ACCEPT, and closing the dialog is the
  // way to dismiss it.
  if (dismiss) gtk_dialog_add_button(GTK_DIALOG(dialog), dismiss->c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), affirmative.c_str(), GTK_RESPONSE_ACCEPT);
  // Follows the adding of the buttons, since GTK looks for the response among those already there.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  place_over_parent(GTK_WINDOW(dialog));
  return dialog;
}

GtkWidget* new_page_dialog(WebKitWebView* view, GtkMessageType type, const std::string& title, const char* message,
                           const std::string* dismiss, const std::string& affirmative) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // For a view in no window GTK returns the topmost widget, not null, hence the type check.
  GtkWindow* parent = GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
  return new_message_dialog(parent ? gtk_window_get_application(parent) : nullptr, parent, type, title, message,
                            dismiss, affirmative);
}

void present_message(GtkApplication* app, GtkWindow* parent, const MessageSpec& spec,
                     std::function<void(MessageAnswer)> on_answer) {
  GtkWidget* dialog = new_message_dialog(app, parent, message_type(spec.kind), spec.title, spec.message.c_str(),
                                         spec.dismiss_label ? &*spec.dismiss_label : nullptr, spec.affirmative_label);
  // The connection owns the heap copy of the function and deletes it when it ends, so a dialog
  // destroyed with its parent frees it too, uncalled.
  g_signal_connect_data(dialog, "response", G_CALLBACK(answered),
                        new std::function<void(MessageAnswer)>(std::move(on_answer)),
                        [](gpointer data, GClosure*) { delete static_cast<std::function<void(MessageAnswer)>*>(data); },
                        GConnectFlags(0));
  gtk_widget_show(dialog);
}

}  // namespace shell::gtk
