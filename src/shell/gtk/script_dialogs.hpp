// The dialogs a page's script opens: alert, confirm, prompt and the question
// before the page is left.
#pragma once

#include <webkit2/webkit2.h>

#include "shell/window_texts.hpp"

namespace shell::gtk {

// Each comes as a message dialog of ours on the view's window (see
// new_message_dialog: never modal), titled with the application's title
// rather than the page's address. The page waits for the answer; the main
// loop does not. They count as the page's dialogs (page_dialog.hpp): one
// that follows the page's dialog before within a short time offers to show
// no more of this page, and a muted page hears muted_answer at once.
void connect_script_dialogs(WebKitWebView* view, ScriptDialogTexts texts);

}  // namespace shell::gtk
