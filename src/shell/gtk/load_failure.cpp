#include "shell/gtk/load_failure.hpp"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

namespace shell::gtk {

LoadFailure load_failure(const GError* error) {
  if (error == nullptr) return LoadFailure::Transport;
  // The engine's own cancels (another navigation, a stop) come in its network
  // domain. A cancel from below it is no such thing: under load the engine
  // reports a refused certificate that way at times, seen for a link to a
  // server whose certificate it had refused just before.
  if (error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR ||
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
    return LoadFailure::Stopped;
  }
  // Untrusted certificates always fail: the engine emits load-failed-with-tls-errors
  // and, as nothing handles that, then load-failed with this error.
  if (g_error_matches(error, G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE)) return LoadFailure::Certificate;
  return LoadFailure::Transport;
}

}  // namespace shell::gtk
