/*
 * Runs this test binary again as a separate process and drives it from outside: start() spawns it
 * with its own folders and environment, xdotool and Xlib calls find its windows, send keys and ask
 * it to close, and waitpid() tells how it ended. window() has to succeed first, since it stores
 * the id that press(), dialogs() and close_window() rely on; without it they give false or an
 * empty list. ended_ records that the child has been reaped, after which no signal goes to its
 * pid.
 */
#include "app_child_process.hpp"

#include <arpa/inet.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "app_display.hpp"
#include "lib/konfiguration.hpp"
#include "support/window_test.hpp"

// Last: Xlib's macros (Status, None, …) would clash with the names above.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace app_test {

std::uint16_t free_port() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  // With sin_port still 0 the kernel picks an unused port in bind(), and getsockname() reads back
  // which one. If either call fails, the result stays 0.
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(s);
  return port;
}

std::filesystem::path fresh_folder(const std::string& name) {
  std::string pattern = std::string(std::getenv("HOME")) + "/" + name + "-XXXXXX";
  // g_mkdtemp() replaces the six X in place, so pattern holds the real folder name afterwards. An
  // empty path means the folder could not be created.
  if (!g_mkdtemp(pattern.data())) return {};
  return pattern;
}

std::filesystem::path application_folder(const std::filesystem::path& folders) {
  return folders / "config" / zeltir::konfiguration().identity.identifier;
}

std::filesystem::path window_state_file(const std::filesystem::path& folders) {
  return application_folder(folders) / ".window-state.json";
}

std::unique_ptr<ChildApplication> ChildApplication::start(
    const std::filesystem::path& folders, std::uint16_t port,
    const std::vector<std::pair<std::string, std::string>>& environment) {
  gchar** env = g_get_environ();
  const auto set = [&](const std::string& name, const std::string& value) {
    // g_environ_setenv() may move the array, so only the pointer it returns may be used from here
    // on.
    env = g_environ_setenv(env, name.c_str(), value.c_str(), TRUE);
  };
  for (const char* kind : {"config", "data", "cache"}) {
    std::filesystem::create_directories(folders / kind);
  }
  set("XDG_CONFIG_HOME", folders / "config");
  set("XDG_DATA_HOME", folders / "data");
  set("XDG_CACHE_HOME", folders / "cache");
  set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folders / "no-bus").string());
  set("ZELTIR_TEST_PORTAL_PORT", std::to_string(port));
  // Applied last, so that a test's own values win over those set above.
  for (const auto& [name, value] : environment) set(name, value);

  gchar* program = g_file_read_link("/proc/self/exe", nullptr);
  gchar* argv[] = {program, const_cast<gchar*>("--run-as-application"), nullptr};
  GPid pid = 0;
  GError* error = nullptr;
  // G_SPAWN_DO_NOT_REAP_CHILD keeps the process waitable, which the waitpid() calls in
  // wait_for_exit() and the destructor depend on.
  const bool started = g_spawn_async(nullptr, argv, env, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, &error);
  g_free(program);
  g_strfreev(env);
  if (!started) {
    ADD_FAILURE() << "cannot start the application: " << error->message;
    g_error_free(error);
    return nullptr;
  }
  return std::unique_ptr<ChildApplication>(new ChildApplication(pid));
}

ChildApplication::~ChildApplication() {
  // wait_for_exit() has already reaped an ended child, and its pid may belong to another process
  // by now.
  if (ended_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

std::optional<std::string> ChildApplication::window(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!window_ && std::chrono::steady_clock::now() < until) {
    // The main window is the shown one with the product's title.
    auto found = run_program({"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(pid_), "--name",
                              "^ZELTIR HUB$"});
    // A search without a match ends in no value or empty text and is repeated after a pause. Of
    // several matches the first line counts: "123\n456\n" stores "123", and later calls return
    // that without searching again.
    if (found && !found->empty()) {
      window_ = found->substr(0, found->find('\n'));
    } else {
      window_test::spin_for(100ms);
    }
  }
  return window_;
}

bool ChildApplication::press(const std::string& keys) { return window_ && press_in(*window_, keys); }

bool ChildApplication::press_in(const std::string& window, const std::string& keys) {
  // The keys come from the (test) keyboard, as a user's would, and only once
  // the child's window is seen to have the focus: this process has a window
  // of the same title that must not get them.
  if (!run_program({"xdotool", "windowfocus", "--sync", window})) return false;
  const auto focused = run_program({"xdotool", "getwindowfocus"});
  if (!focused || focused->substr(0, focused->find('\n')) != window) return false;
  return run_program({"xdotool", "key", keys}).has_value();
}

std::vector<std::string> ChildApplication::dialogs() {
  std::vector<std::string> found;
  if (!window_) return found;
  // Dialogs carry no process id of their own: they are the shown windows
  // that stand over the main window.
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const auto listed = run_program({"xdotool", "search", "--onlyvisible", "--name", "."});
  std::istringstream lines(listed.value_or(""));
  for (std::string id; std::getline(lines, id);) {
    Window over = 0;
    // Both ids are compared as decimal text: with window_ "4194305", a window whose transient-for
    // hint reads 4194305 is a dialog, and one without the hint is skipped.
    if (!id.empty() && XGetTransientForHint(display, std::stoul(id), &over) && std::to_string(over) == *window_) {
      found.push_back(id);
    }
  }
  return found;
}

bool ChildApplication::close_window() {
  if (!window_) return false;
  // WM_DELETE_WINDOW, the message a window manager sends for its close button.
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(*window_);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
  XFlush(display);
  // True means only that the event was sent; whether the child really ends is for wait_for_exit()
  // to tell.
  return sent;
}

bool ChildApplication::send_signal(int signal) const { return !ended_ && kill(pid_, signal) == 0; }

std::optional<int> ChildApplication::wait_for_exit(std::chrono::milliseconds limit) {
  // waitpid() with WNOHANG gives 0 while the child runs and its pid once it has ended. Testing
  // ended_ first keeps a reaped child from being waited for again, so later calls return the
  // stored status. That is the raw wait status: on Linux, exit code 3 arrives as 768 and needs
  // WEXITSTATUS.
  window_test::spin_until([&] { return ended_ || (ended_ = waitpid(pid_, &status_, WNOHANG) == pid_); }, limit);
  if (!ended_) return std::nullopt;
  return status_;
}

}  // namespace app_test
