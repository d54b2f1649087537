// The running application as the application's code sees it. One object lives
// for the whole process; hooks and watchdog threads hold it by AppHandle.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/dialogs.hpp"
#include "shell/first_hops.hpp"
#include "shell/result.hpp"
#include "shell/window.hpp"
#include "url/url.hpp"

namespace shell {

// How a request to the system opener ended: opened, refused because nothing
// on the machine handles it (no program for the address's scheme, neither a
// file manager nor a program for folders), or failed otherwise.
enum class OpenOutcome { Opened, NoProgram, Failed };

// A flood of network changes (thousands of route changes while a link
// settles) reaches the hook of on_network_change no more often than this.
inline constexpr std::chrono::seconds kNetworkChangeGap{2};

// Work the shell does on the main loop for whoever started it and holds this
// handle: destroying the handle cancels the work, and its callback never runs
// after that. The callback may destroy the handle that it came through.
class Pending {
 public:
  virtual ~Pending() = default;
};

class Application {
 public:
  virtual ~Application() = default;

  // Thread-safe: runs `work` on the main loop after the current event. False
  // when it cannot be queued (the loop has ended); then `work` never runs.
  virtual bool post(std::function<void()> work) = 0;

  // Thread-safe, and blocking for as long as the system's proxy settings take
  // (a PAC script may be fetched), at most `limit`: where a connection to
  // `address` goes first as the web view would make it, the proxies the
  // settings name for it in order, or its own server. Empty when the settings
  // cannot tell, or not within `limit`.
  virtual std::vector<Hop> first_hops(const url::Url& address, std::chrono::milliseconds limit) = 0;

  // --- Main thread only from here on. ---

  // One timer: `done` runs on the main loop once `delay` has passed, unless
  // the handle goes first or the application's end has begun.
  virtual std::unique_ptr<Pending> after(std::chrono::milliseconds delay, std::function<void()> done) = 0;

  // Returns at once; `answer` hears on the main loop, unless the handle goes
  // first or the application's end has begun, whether a connection to
  // `address` could begin as the web view would make it: to the first hops
  // that first_hops() names, in order, one bare TCP handshake per address
  // of theirs with `limit` each, nothing sent. Settings that name nothing
  // within `limit` (a proxy script that hangs) make it unreachable.
  virtual std::unique_ptr<Pending> check_reachable(const url::Url& address, std::chrono::milliseconds limit,
                                                   std::function<void(bool reachable)> answer) = 0;

  // `hook` runs on the main thread when the system reports that the network
  // changed (a link, an address, a route), at most once per
  // kNetworkChangeGap (ChangeCoalescer); it replaces any earlier one.
  virtual void on_network_change(std::function<void()> hook) = 0;

  // The window with this label, or nullptr. The pointer is valid until control
  // returns to the main loop.
  virtual WebViewWindow* window(std::string_view label) = 0;

  // Creates a window with one web view and requests its first page. Returns
  // once the window exists; the shell owns it from then on.
  virtual Status create_window(WindowSpec spec) = 0;

  // Shows the dialog after the current event has been handled and returns at
  // once. `on_answer` is called on a short-lived background thread of its own
  // when the user answers; a dialog that the application's end closes is not
  // answered.
  virtual void show_message(MessageSpec spec, std::function<void(MessageAnswer)> on_answer) = 0;

  // The system opener: hands `address` to the user's default application for
  // its scheme, synchronously. No shell, no terminal; the URL is one value.
  virtual OpenOutcome open_address(const url::Url& address) = 0;

  // Thread-safe: shows the file in the file manager with it selected.
  virtual OpenOutcome reveal(const std::filesystem::path& file) = 0;

  // The path service: the user's download folder (on Linux the desktop's, else
  // <home>/Downloads), which may not exist yet; nothing without a home folder.
  virtual std::optional<std::filesystem::path> downloads_folder() = 0;

  // Ends the main loop through the normal exit (window state is saved).
  virtual void quit() = 0;
};

using AppHandle = std::shared_ptr<Application>;

}  // namespace shell
