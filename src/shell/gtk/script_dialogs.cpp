#include "shell/gtk/script_dialogs.hpp"

#include <memory>
#include <utility>

#include "shell/gtk/accessible_name.hpp"
#include "shell/gtk/dialogs.hpp"
#include "shell/gtk/page_dialog.hpp"

namespace shell::gtk {
namespace {

PageDialogKind kind_of(WebKitScriptDialogType type) {
  switch (type) {
    case WEBKIT_SCRIPT_DIALOG_ALERT: return PageDialogKind::Alert;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM: return PageDialogKind::Confirm;
    case WEBKIT_SCRIPT_DIALOG_PROMPT: return PageDialogKind::Prompt;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM: return PageDialogKind::LeaveQuestion;
  }
  return PageDialogKind::Alert;
}

// What a page hears when the user has chosen to see no more of its dialogs.
void answer_muted(WebKitScriptDialog* dialog) {
  const auto type = webkit_script_dialog_get_dialog_type(dialog);
  const bool leave = muted_answer(kind_of(type)) == MutedAnswer::Leave;
  if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM || type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, leave);
  }
  // An alert needs no answer and a prompt given no text answers null.
  // Answered within the signal: the engine completes the dialog itself once
  // the handler returns (closing it here too would end it twice).
}

void answer(WebKitScriptDialog* dialog, bool accepted, GtkWidget* entry) {
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT: break;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, accepted);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // A dismissed prompt answers null.
      if (accepted) webkit_script_dialog_prompt_set_text(dialog, gtk_entry_get_text(GTK_ENTRY(entry)));
      break;
  }
  webkit_script_dialog_close(dialog);
}

GtkWidget* add_to_message_area(GtkWidget* shown, GtkWidget* widget) {
  gtk_container_add(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(shown))), widget);
  gtk_widget_show(widget);
  return widget;
}

// One reference of ours to the engine's dialog.
struct DialogUnref {
  void operator()(WebKitScriptDialog* dialog) const { webkit_script_dialog_unref(dialog); }
};
using ScriptDialogPtr = std::shared_ptr<WebKitScriptDialog>;

gboolean present_script_dialog(WebKitScriptDialog* dialog, WebKitWebView* view, const ScriptDialogTexts& texts) {
  const auto page = page_dialogs_of(view);
  const PageDialogShow how = page->show(PageDialogs::Clock::now());
  if (how == PageDialogShow::Muted) {
    answer_muted(dialog);
    return TRUE;
  }
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  const bool leaving = type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
  const bool alert = type == WEBKIT_SCRIPT_DIALOG_ALERT;
  const char* message = leaving ? texts.leave_question.c_str() : webkit_script_dialog_get_message(dialog);
  GtkWidget* shown = new_page_dialog(view, alert ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION, texts.title,
                                     message ? message : "", alert ? nullptr : leaving ? &texts.stay : &texts.cancel,
                                     leaving ? texts.leave : texts.ok);
  GtkWidget* entry = nullptr;
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    entry = add_to_message_area(shown, gtk_entry_new());
    gtk_entry_set_text(GTK_ENTRY(entry), webkit_script_dialog_prompt_get_default_text(dialog));
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    // The page's question is what the field is for.
    set_accessible_name(entry, message ? message : "");
  }
  GtkWidget* mute = how == PageDialogShow::WithMute
                        ? add_mute_box(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(shown)), texts.mute)
                        : nullptr;
  const ScriptDialogPtr held(webkit_script_dialog_ref(dialog), DialogUnref{});
  show_page_dialog(page, shown, mute,
                   {.answered = [held, entry](gint response) { answer(held.get(), response == GTK_RESPONSE_ACCEPT, entry); },
                    // Gone unanswered (with its window, or at the end): the
                    // page is not left waiting, and hears "cancelled".
                    .gone = [held] { webkit_script_dialog_close(held.get()); }});
  return TRUE;
}

}  // namespace

void connect_script_dialogs(WebKitWebView* view, ScriptDialogTexts texts) {
  g_signal_connect_data(view, "script-dialog",
                        G_CALLBACK(+[](WebKitWebView* asking, WebKitScriptDialog* dialog, gpointer data) {
                          return present_script_dialog(dialog, asking, *static_cast<ScriptDialogTexts*>(data));
                        }),
                        new ScriptDialogTexts(std::move(texts)),
                        [](gpointer data, GClosure*) { delete static_cast<ScriptDialogTexts*>(data); },
                        GConnectFlags(0));
}

}  // namespace shell::gtk
