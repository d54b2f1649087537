#include "shell/gtk/dialogs.hpp"

#include <cassert>
#include <string>
#include <thread>
#include <utility>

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
  assert(false && "a message is of one of its three kinds");
  return GTK_MESSAGE_OTHER;
}

void answered(GtkDialog* dialog, gint response, gpointer data) {
  auto* on_answer = static_cast<std::function<void(MessageAnswer)>*>(data);
  const MessageAnswer answer =
      response == GTK_RESPONSE_ACCEPT ? MessageAnswer::Affirmative : MessageAnswer::Dismissed;
  std::thread(std::move(*on_answer), answer).detach();
  // One answer per dialog: nothing may reach the moved-from function again.
  g_signal_handlers_disconnect_by_func(dialog, reinterpret_cast<gpointer>(answered), data);
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

// Modal and transient for `parent` when there is one; `dismiss` is the
// button before the default one, if any.
GtkWidget* new_dialog(GtkWindow* parent, GtkMessageType type, const std::string& title, const char* message,
                      const std::string* dismiss, const std::string& affirmative) {
  const auto flags = parent ? GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT) : GtkDialogFlags(0);
  GtkWidget* dialog = gtk_message_dialog_new(parent, flags, type, GTK_BUTTONS_NONE, "%s", message);
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  if (dismiss) gtk_dialog_add_button(GTK_DIALOG(dialog), dismiss->c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), affirmative.c_str(), GTK_RESPONSE_ACCEPT);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  return dialog;
}

struct PageQuestion {
  WebKitScriptDialog* dialog;  // one reference of ours
  GtkWidget* entry;            // prompt only
  bool answered = false;
};

void page_answered(GtkDialog* shown, gint response, gpointer data) {
  auto* question = static_cast<PageQuestion*>(data);
  const bool accepted = response == GTK_RESPONSE_ACCEPT;
  switch (webkit_script_dialog_get_dialog_type(question->dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT: break;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(question->dialog, accepted);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // A dismissed prompt answers null.
      if (accepted) {
        webkit_script_dialog_prompt_set_text(question->dialog, gtk_entry_get_text(GTK_ENTRY(question->entry)));
      }
      break;
  }
  webkit_script_dialog_close(question->dialog);
  question->answered = true;
  g_signal_handlers_disconnect_by_func(shown, reinterpret_cast<gpointer>(page_answered), data);
  gtk_widget_destroy(GTK_WIDGET(shown));
}

gboolean present_script_dialog(WebKitScriptDialog* dialog, GtkWindow* parent, const ScriptDialogTexts& texts) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  const bool leaving = type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
  const bool alert = type == WEBKIT_SCRIPT_DIALOG_ALERT;
  const char* message = leaving ? texts.leave_question.c_str() : webkit_script_dialog_get_message(dialog);
  GtkWidget* shown = new_dialog(parent, alert ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION, texts.title,
                                message ? message : "", alert ? nullptr : leaving ? &texts.stay : &texts.cancel,
                                leaving ? texts.leave : texts.ok);
  GtkWidget* entry = nullptr;
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), webkit_script_dialog_prompt_get_default_text(dialog));
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_container_add(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(shown))), entry);
    gtk_widget_show(entry);
  }
  g_signal_connect_data(shown, "response", G_CALLBACK(page_answered),
                        new PageQuestion{webkit_script_dialog_ref(dialog), entry},
                        [](gpointer data, GClosure*) {
                          auto* question = static_cast<PageQuestion*>(data);
                          // Gone with its window unanswered: the page is not left waiting.
                          if (!question->answered) webkit_script_dialog_close(question->dialog);
                          webkit_script_dialog_unref(question->dialog);
                          delete question;
                        },
                        GConnectFlags(0));
  gtk_widget_show(shown);
  return TRUE;
}

}  // namespace

void connect_script_dialogs(WebKitWebView* view, ScriptDialogTexts texts) {
  g_signal_connect_data(view, "script-dialog",
                        G_CALLBACK(+[](WebKitWebView* asking, WebKitScriptDialog* dialog, gpointer data) {
                          GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(asking));
                          GtkWindow* parent = GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
                          return present_script_dialog(dialog, parent, *static_cast<ScriptDialogTexts*>(data));
                        }),
                        new ScriptDialogTexts(std::move(texts)),
                        [](gpointer data, GClosure*) { delete static_cast<ScriptDialogTexts*>(data); },
                        GConnectFlags(0));
}

void present_message(GtkWindow* parent, const MessageSpec& spec, std::function<void(MessageAnswer)> on_answer) {
  GtkWidget* dialog = new_dialog(parent, message_type(spec.kind), spec.title, spec.message.c_str(),
                                 spec.dismiss_label ? &*spec.dismiss_label : nullptr, spec.affirmative_label);
  g_signal_connect_data(dialog, "response", G_CALLBACK(answered),
                        new std::function<void(MessageAnswer)>(std::move(on_answer)),
                        [](gpointer data, GClosure*) { delete static_cast<std::function<void(MessageAnswer)>*>(data); },
                        GConnectFlags(0));
  gtk_widget_show(dialog);
}

}  // namespace shell::gtk
