// The sign-in a server (401) or a proxy (407) asks for while the view loads.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "shell/window_texts.hpp"

namespace shell::gtk {

// A message dialog of ours on the view's window (never modal) with the user
// name and the password, in place of the engine's own, so that it counts as
// one of the page's dialogs (page_dialog.hpp): a loop of them offers the box
// labelled `mute_label`, a muted page's sign-ins are dismissed at once, and
// the load watchdog waits while one is open. A server's sign-in dismissed
// lets the load go on and show the server's answer; a proxy's ends the load. The credentials are kept for
// the session only. Client certificates and their PINs stay the engine's.
void connect_sign_in(WebKitWebView* view, SignInTexts texts, std::string mute_label);

}  // namespace shell::gtk
