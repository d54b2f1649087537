#include "shell/gtk/permissions.hpp"

namespace shell::gtk {
namespace {

gboolean deny_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

// The Permissions API (navigator.permissions.query). The engine shows the
// page a denied state as "prompt", so a refusal cannot be told from a
// question not yet asked; the request itself is then denied as above.
gboolean answer_denied(WebKitWebView*, WebKitPermissionStateQuery* query, gpointer) {
  webkit_permission_state_query_finish(query, WEBKIT_PERMISSION_STATE_DENIED);
  return TRUE;
}

}  // namespace

void deny_permissions(WebKitWebView* view) {
  g_signal_connect(view, "permission-request", G_CALLBACK(deny_request), nullptr);
  g_signal_connect(view, "query-permission-state", G_CALLBACK(answer_denied), nullptr);
}

}  // namespace shell::gtk
