#include "shell/gtk/opener.hpp"

#include <gio/gio.h>

#include "shell/gtk/glib_ptr.hpp"

namespace shell::gtk {

Status open_with_default_handler(const std::string& uri) {
  ErrorOut error;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, error.out())) {
    return Error{std::string("cannot open ") + uri + ": " + error.message()};
  }
  return Status::success();
}

}  // namespace shell::gtk
