// The web view's policy decisions, answered through the window's hooks.
#pragma once

#include <webkit2/webkit2.h>

#include "shell/leaving_navigations.hpp"
#include "shell/window.hpp"

namespace shell::gtk {

// "decide-policy": navigations (main frame and sub-frames) go to
// on_navigation, and are cancelled when it is missing or throws; those it
// answers Leave are kept in `leaving` and go on into the document filter
// (dropped when `leaving` is null: the view has no filter). New-window
// requests go to on_new_window and are refused, responses the web view cannot
// show (or that ask to be saved) become downloads. Always handles the decision.
gboolean decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, const WebViewHooks& hooks,
                       LeavingNavigations* leaving);

// "create" (window.open and the like): tells on_new_window and refuses, so
// no second web view ever exists.
GtkWidget* refuse_new_web_view(WebKitNavigationAction* action, const WebViewHooks& hooks);

}  // namespace shell::gtk
