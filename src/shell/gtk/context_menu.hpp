// The web view's context menu, cut down to what fits a window that shows one
// web application: opening a link as a click would (so through the window's
// navigation hook, and to the system for links that leave the portal),
// copying a link's address or an image, the editing commands (for a
// misspelt word with the engine's suggestions, adding it to the dictionary
// and ignoring it), and back, forward and reload. Nothing that opens a window, saves a file or opens the
// inspector. Labels are the application's.
#pragma once

#include <webkit2/webkit2.h>

#include "shell/window_texts.hpp"

namespace shell::gtk {

// Every context menu of `view` gets the fitting items only; none is shown
// when none is left.
void connect_context_menu(WebKitWebView* view, ContextMenuTexts texts);

}  // namespace shell::gtk
