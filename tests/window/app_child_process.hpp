// The application as a process of its own: this test program run again with
// --run-as-application (window_test_main.cpp), on the same display, for tests
// that look at how the process ends or at what survives a restart.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

using namespace std::chrono_literals;

// A free port on 127.0.0.1 for a child's test portal (ZELTIR_TEST_PORTAL_PORT).
std::uint16_t free_port();

// A fresh folder under HOME that is gone when the test program's wrapper ends.
std::filesystem::path fresh_folder(const std::string& name);

// Under the `folders` a child is started with: the application's own
// configuration folder, and the window-state file in it.
std::filesystem::path application_folder(const std::filesystem::path& folders);
std::filesystem::path window_state_file(const std::filesystem::path& folders);

class ChildApplication {
 public:
  // Starts the child with HOME inherited and XDG_CONFIG_HOME, XDG_DATA_HOME
  // and XDG_CACHE_HOME in `folders`/config, /data and /cache, with no session
  // bus (so it does not hand over to this process's running instance), its
  // test portal on `port`, and the extra NAME=VALUE `environment`.
  static std::unique_ptr<ChildApplication> start(const std::filesystem::path& folders, std::uint16_t port,
                                                 const std::vector<std::pair<std::string, std::string>>& environment = {});
  // Kills a child that is still running.
  ~ChildApplication();
  ChildApplication(const ChildApplication&) = delete;
  ChildApplication& operator=(const ChildApplication&) = delete;

  // The X window id of its shown main window, once there is one.
  std::optional<std::string> window(std::chrono::milliseconds limit = 20s);
  // Sends a key combination to its main window, in xdotool's names ("ctrl+q"),
  // or to the window with the X window id `window`.
  bool press(const std::string& keys);
  bool press_in(const std::string& window, const std::string& keys);
  // The X window ids of its shown dialogs: the windows over its main window.
  std::vector<std::string> dialogs();
  // Asks its main window to close, as the window manager's close button does.
  bool close_window();
  pid_t pid() const { return pid_; }
  // Sends it a signal, as the session or a terminal would.
  bool send_signal(int signal) const;
  // Its wait status once it has ended; nothing when `limit` passes first.
  std::optional<int> wait_for_exit(std::chrono::milliseconds limit = 20s);

 private:
  explicit ChildApplication(pid_t pid) : pid_(pid) {}

  pid_t pid_;
  bool ended_ = false;
  int status_ = 0;
  std::optional<std::string> window_;
};

}  // namespace app_test
