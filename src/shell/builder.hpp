// Assembling and starting the application. The backend chosen by the build
// (gtk/ on Linux) implements build().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/application.hpp"
#include "shell/config.hpp"
#include "shell/menu.hpp"
#include "shell/result.hpp"
#include "shell/window_state.hpp"

namespace shell {

struct WindowStateSettings {
  std::string file_name;
  unsigned properties = kAllProperties;
};

using MenuBuilder = std::function<Result<MenuBar>(MenuFactory&)>;
using MenuEventHook = std::function<void(Application&, const MenuEvent&)>;
using SetupHook = std::function<Status(const AppHandle&)>;
using FatalHook = std::function<void(const Error&)>;

// A built application, ready to run on the first thread.
class BuiltApplication {
 public:
  virtual ~BuiltApplication() = default;
  // Runs the event loop; calls the set-up hooks once when ready. When the
  // loop ends, the application ends in order (the window state saved, the
  // windows and the web engine gone) and run returns the exit status, 0.
  // Once only.
  virtual int run() = 0;
};

class ApplicationBuilder {
 public:
  ApplicationBuilder& window_state(WindowStateSettings settings);
  // Keeps the web views' zoom level from one run to the next in this file of
  // the configuration folder, written when the application ends and only if
  // the level changed. Without it the level is kept for the run only.
  ApplicationBuilder& zoom_memory(std::string file_name);
  ApplicationBuilder& system_opener();
  ApplicationBuilder& menu(MenuBuilder builder);
  ApplicationBuilder& on_menu_event(MenuEventHook hook);
  // Adds a hook called once the loop is ready, after those added before it.
  // The first that fails ends the application (see on_fatal).
  ApplicationBuilder& on_setup(SetupHook hook);
  // Called once when the running application cannot go on (a set-up hook
  // failed, or the instance could not be registered) with the reason; the
  // process aborts after it. Without this hook the reason goes to stderr.
  ApplicationBuilder& on_fatal(FatalHook hook);

  // Registers the facilities, calls the menu builder and installs the bar.
  // Fails with the first error met (the menu builder's included).
  Result<std::unique_ptr<BuiltApplication>> build(const Config& config);

  struct Parts {
    std::optional<WindowStateSettings> window_state;
    std::optional<std::string> zoom_file_name;
    bool system_opener = false;
    MenuBuilder menu;
    MenuEventHook on_menu_event;
    std::vector<SetupHook> on_setup;  // in order
    FatalHook on_fatal;
  };

 private:
  Parts parts_;
};

}  // namespace shell
