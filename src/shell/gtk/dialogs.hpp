// Native message dialogs.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell/dialogs.hpp"

namespace shell::gtk {

// A message dialog of `app` with a default button and, before it, `dismiss`
// if there is one. Transient for `parent` when there is one and gone with it,
// but never modal: GTK ignores the close of a window while a modal dialog of
// it is open, and a page or a storm of downloads could then keep the user
// from closing the application. It belongs to the application and takes
// its quit key (Ctrl+Q).
GtkWidget* new_message_dialog(GtkApplication* app, GtkWindow* parent, GtkMessageType type, const std::string& title,
                              const char* message, const std::string* dismiss, const std::string& affirmative);

// The same on the window that holds `view`, of that window's application;
// standing alone when the view is in no window.
GtkWidget* new_page_dialog(WebKitWebView* view, GtkMessageType type, const std::string& title, const char* message,
                           const std::string* dismiss, const std::string& affirmative);

// Shows the dialog without waiting for it. When the user answers, the dialog
// is destroyed and `on_answer` runs on a new detached thread; a dialog closed
// by the application's end is not answered.
void present_message(GtkApplication* app, GtkWindow* parent, const MessageSpec& spec,
                     std::function<void(MessageAnswer)> on_answer);

}  // namespace shell::gtk
