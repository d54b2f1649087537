// ApplicationBuilder::build for the GTK backend.
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shell/builder.hpp"
#include "shell/gtk/application_gtk.hpp"
#include "shell/gtk/glib_log.hpp"
#include "shell/gtk/web_context.hpp"
#include "shell/launch_token.hpp"
#include "shell/menu_factory.hpp"
#include "shell/paths.hpp"
#include "shell/sandbox_tools.hpp"
#include "shell/user_folders.hpp"

namespace shell {
namespace {

// The display GTK was asked for, empty when none is set.
std::string display_named() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return std::string("WAYLAND_DISPLAY=") + wayland;
  if (display && *display) return std::string("DISPLAY=") + display;
  return "";
}

Error no_display() {
  std::string display = display_named();
  return Error{.message = "no graphical session: " + (display.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                                                       : "cannot open " + display),
               .kind = ErrorKind::NoDisplay,
               .subject = std::move(display)};
}

std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string_view>(value) : std::nullopt;
}

// The launcher's activation token. A token serves once, so the programs we
// start do not get it.
std::optional<std::string> take_launch_token() {
  auto token = activation_token(variable("XDG_ACTIVATION_TOKEN"));
  g_unsetenv("XDG_ACTIVATION_TOKEN");
  return token;
}

}  // namespace

Result<std::unique_ptr<BuiltApplication>> ApplicationBuilder::build(const Config& config) {
  gtk::log_to_glib();
  const std::string& identifier = config.identity.identifier;
  if (!g_application_id_is_valid(identifier.c_str())) {
    return Error{.message = "\"" + identifier + "\" is not a valid application identifier",
                 .kind = ErrorKind::InvalidIdentifier,
                 .subject = identifier};
  }
  // Web content runs confined or not at all.
  if (Status sandbox = check_sandbox_tools(sandbox_tools()); !sandbox) return sandbox.error();
  if (Status folders = prepare_user_folders(identifier); !folders) return folders.error();
  gtk::prepare_web_engine();
  // The program name becomes the windows' WM_CLASS, so it is set before GTK starts.
  g_set_prgname(identifier.c_str());
  g_set_application_name(config.identity.product_name.c_str());
  auto launch_token = take_launch_token();
  if (!gtk_init_check(nullptr, nullptr)) return no_display();

  CheckingMenuFactory factory;
  MenuBar bar;
  if (parts_.menu) {
    auto built = parts_.menu(factory);
    if (!built) return built.error();
    bar = std::move(built.value());
  }
  // Without a home folder there is nowhere to remember: windows open as
  // described, at 100 %.
  const auto folder = config_folder(identifier);
  std::unique_ptr<gtk::GtkWindowState> window_state;
  if (parts_.window_state && folder) {
    window_state = std::make_unique<gtk::GtkWindowState>(*folder / parts_.window_state->file_name,
                                                         parts_.window_state->properties);
  }
  std::optional<std::filesystem::path> zoom_file;
  if (parts_.zoom_file_name && folder) zoom_file = *folder / *parts_.zoom_file_name;
  auto shell = std::make_unique<gtk::GtkShell>(parts_, config, std::move(bar), std::move(window_state),
                                               std::move(zoom_file), std::move(launch_token));
  return std::unique_ptr<BuiltApplication>(std::make_unique<gtk::GtkBuiltApplication>(std::move(shell)));
}

}  // namespace shell
