#include "shell/gtk/accessible_name.hpp"
#include "shell/gtk/script_dialogs.hpp"

#include <memory>
#include <utility>

#include "shell/gtk/dialogs.hpp"

namespace shell::gtk {
namespace {

// A dialog that follows the one before sooner than this may come from a loop.
constexpr gint64 kInARowUs = 10 * G_USEC_PER_SEC;

// The dialogs of the page the view shows.
struct PageDialogs {
  ScriptDialogTexts texts;
  bool muted = false;     // the user wants no more of this page's dialogs
  gint64 last_answer = 0;  // monotonic time of the last answer; 0 for none on this page
};

struct PageQuestion {
  std::shared_ptr<PageDialogs> page;
  WebKitScriptDialog* dialog;  // one reference of ours
  GtkWidget* entry;            // prompt only
  GtkWidget* mute;             // only when the dialog offers it
  bool answered = false;
};

// What a page hears when the user has chosen to see no more of its dialogs.
void answer_muted(WebKitScriptDialog* dialog) {
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
      break;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      // Staying would trap the user on a page that may no longer ask.
      webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
      break;
    case WEBKIT_SCRIPT_DIALOG_ALERT:
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      break;  // a prompt given no text answers null
  }
  // Answered within the signal: the engine completes the dialog itself once
  // the handler returns (closing it here too would end it twice).
}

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
  question->page->last_answer = g_get_monotonic_time();
  if (question->mute && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(question->mute))) {
    question->page->muted = true;
  }
  g_signal_handlers_disconnect_by_func(shown, reinterpret_cast<gpointer>(page_answered), data);
  gtk_widget_destroy(GTK_WIDGET(shown));
}

GtkWidget* add_to_message_area(GtkWidget* shown, GtkWidget* widget) {
  gtk_container_add(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(shown))), widget);
  gtk_widget_show(widget);
  return widget;
}

gboolean present_script_dialog(WebKitScriptDialog* dialog, WebKitWebView* view,
                               const std::shared_ptr<PageDialogs>& page) {
  if (page->muted) {
    answer_muted(dialog);
    return TRUE;
  }
  const ScriptDialogTexts& texts = page->texts;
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
  // The question before leaving comes once per attempt to leave, never in a loop.
  const bool in_a_row =
      !leaving && page->last_answer != 0 && g_get_monotonic_time() - page->last_answer < kInARowUs;
  GtkWidget* mute = in_a_row ? add_to_message_area(shown, gtk_check_button_new_with_label(texts.mute.c_str())) : nullptr;
  g_signal_connect_data(shown, "response", G_CALLBACK(page_answered),
                        new PageQuestion{page, webkit_script_dialog_ref(dialog), entry, mute},
                        [](gpointer data, GClosure*) {
                          auto* question = static_cast<PageQuestion*>(data);
                          // Gone unanswered (with its window, or at the end): the
                          // page is not left waiting, and hears "cancelled".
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
  auto* page = new std::shared_ptr<PageDialogs>(std::make_shared<PageDialogs>(PageDialogs{std::move(texts)}));
  g_signal_connect_data(view, "script-dialog",
                        G_CALLBACK(+[](WebKitWebView* asking, WebKitScriptDialog* dialog, gpointer data) {
                          return present_script_dialog(dialog, asking,
                                                       *static_cast<std::shared_ptr<PageDialogs>*>(data));
                        }),
                        page, [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<PageDialogs>*>(data); },
                        GConnectFlags(0));
  // Another page starts with its dialogs shown again.
  g_signal_connect_data(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                          if (event != WEBKIT_LOAD_COMMITTED) return;
                          auto& dialogs = **static_cast<std::shared_ptr<PageDialogs>*>(data);
                          dialogs.muted = false;
                          dialogs.last_answer = 0;
                        }),
                        new std::shared_ptr<PageDialogs>(*page),
                        [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<PageDialogs>*>(data); },
                        GConnectFlags(0));
}

}  // namespace shell::gtk
