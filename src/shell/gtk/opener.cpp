#include "shell/gtk/opener.hpp"

#include <gio/gio.h>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/web_context.hpp"

namespace shell::gtk {

OpenOutcome open_with_default_handler(const std::string& uri) {
  ErrorOut error;
  GObjectPtr<GAppLaunchContext> context(g_app_launch_context_new());
  keep_engine_environment_to_ourselves(context.get());
  if (g_app_info_launch_default_for_uri(uri.c_str(), context.get(), error.out())) return OpenOutcome::Opened;
  // GIO's answer when no application is registered for the scheme or type.
  if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED)) return OpenOutcome::NoProgram;
  return OpenOutcome::Failed;
}

}  // namespace shell::gtk
