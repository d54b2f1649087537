// Native message dialogs.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "shell/dialogs.hpp"
#include "shell/window_texts.hpp"

namespace shell::gtk {

// Shows the dialog without waiting for it: modal and transient for `parent`
// when there is one. When the user answers, the dialog is destroyed and
// `on_answer` runs on a new detached thread.
void present_message(GtkWindow* parent, const MessageSpec& spec, std::function<void(MessageAnswer)> on_answer);

// A page's alert, confirm, prompt or question before it is left comes as a
// dialog of ours, modal on the view's window, titled with the application's
// title rather than the page's address. The page waits for the answer; the
// main loop does not.
void connect_script_dialogs(WebKitWebView* view, ScriptDialogTexts texts);

}  // namespace shell::gtk
