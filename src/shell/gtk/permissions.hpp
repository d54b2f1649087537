// Pages get no permission: every request (notifications, location, camera
// and microphone, screen sharing, clipboard reading, device information,
// pointer lock, storage access, media keys, ...) is denied at once, without
// asking the user, and a page that asks what it may do hears "denied".
#pragma once

#include <webkit2/webkit2.h>

namespace shell::gtk {

// Connects the deny-all answers to `view`'s permission signals.
void deny_permissions(WebKitWebView* view);

}  // namespace shell::gtk
