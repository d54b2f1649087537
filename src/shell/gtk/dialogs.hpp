// Native message dialogs.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "shell/dialogs.hpp"

namespace shell::gtk {

// Shows the dialog without waiting for it: modal and transient for `parent`
// when there is one. When the user answers, the dialog is destroyed and
// `on_answer` runs on a new detached thread.
void present_message(GtkWindow* parent, const MessageSpec& spec, std::function<void(MessageAnswer)> on_answer);

}  // namespace shell::gtk
