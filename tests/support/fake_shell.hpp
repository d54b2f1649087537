// A fake window shell for unit tests: it records every request the
// application makes, answers with whatever the test set, and never calls a
// hook by itself (tests call the hooks that create_window recorded).
//
// post() and reveal() may be called from any thread, as on the real shell.
// Every other member is guarded too, because a posted function run inline runs
// on the posting thread; none of the fake's locks is held while test or
// application code runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/application.hpp"
#include "shell/menu.hpp"
#include "shell/menu_factory.hpp"
#include "shell/window.hpp"
#include "url/url.hpp"

namespace fake_shell {

class FakeWindow final : public shell::WebViewWindow {
 public:
  explicit FakeWindow(std::string label) : label_(std::move(label)) {}

  const std::string& label() const override { return label_; }
  std::optional<url::Url> current_address() const override;
  shell::Status navigate(const url::Url& target) override;
  shell::Status run_script(std::string_view source) override;
  shell::Status reload(shell::ReloadCache cache) override;

  // Nothing makes the address unobtainable.
  void set_address(std::optional<url::Url> address);
  // An error makes every later navigate / run_script / reload fail with it; nothing restores success.
  void set_navigate_error(std::optional<std::string> message);
  void set_script_error(std::optional<std::string> message);
  void set_reload_error(std::optional<std::string> message);

  // Every request, the failed ones included, in order.
  std::vector<url::Url> navigations() const;
  std::vector<std::string> scripts() const;
  // Every reload asked for, the failed ones included; those past the cache.
  unsigned reloads() const;
  unsigned reloads_past_cache() const;

 private:
  const std::string label_;
  mutable std::mutex mutex_;
  std::optional<url::Url> address_;
  std::optional<std::string> navigate_error_, script_error_, reload_error_;
  unsigned reloads_ = 0, reloads_past_cache_ = 0;
  std::vector<url::Url> navigations_;
  std::vector<std::string> scripts_;
};

// What post() does with the work it is given.
enum class PostMode {
  Queue,   // keeps it for drain_posts()
  Inline,  // runs it at once on the posting thread
  Refuse,  // returns false; the work never runs
};

struct ShownMessage {
  shell::MessageSpec spec;
  std::function<void(shell::MessageAnswer)> on_answer;
};

class FakeApplication final : public shell::Application {
 public:
  bool post(std::function<void()> work) override;
  std::vector<shell::Hop> first_hops(const url::Url& address, std::chrono::milliseconds limit) override;
  std::unique_ptr<shell::Pending> after(std::chrono::milliseconds delay, std::function<void()> done) override;
  std::unique_ptr<shell::Pending> check_reachable(const url::Url& address, std::chrono::milliseconds limit,
                                                  std::function<void(bool)> answer) override;
  void on_network_change(std::function<void()> hook) override;
  shell::WebViewWindow* window(std::string_view label) override;
  shell::Status create_window(shell::WindowSpec spec) override;
  void show_message(shell::MessageSpec spec, std::function<void(shell::MessageAnswer)> on_answer) override;
  shell::OpenOutcome open_address(const url::Url& address) override;
  shell::OpenOutcome reveal(const std::filesystem::path& file) override;
  std::optional<std::filesystem::path> downloads_folder() override;
  void quit() override;

  // --- Windows ---
  // Adds a window; the reference stays valid until it is removed.
  FakeWindow& add_window(std::string label);
  void remove_window(std::string_view label);
  // Drops every window, every recorded window description and the
  // network-change hook. The hooks hold the application, so a test that
  // created windows calls this at its end, as closing the windows would.
  void close_all();
  // An error makes every later create_window fail with it (and add no window).
  void set_create_window_error(std::optional<std::string> message);
  // Every description handed to create_window, the failed ones included.
  std::vector<shell::WindowSpec>& created_windows();

  // --- Posting ---
  void set_post_mode(PostMode mode);
  // Runs the queued work on the calling thread, work posted meanwhile
  // included; returns how many ran.
  std::size_t drain_posts();
  // Destroys the queued work without running it, as a main loop that ended
  // with work still queued; returns how many were dropped.
  std::size_t drop_posts();
  // Waits until post() has been called `count` times in all (refused calls
  // included); false on timeout.
  bool await_posts(std::size_t count, std::chrono::milliseconds timeout);
  std::size_t post_calls() const;

  // --- The network ---
  // The proxy URIs the fake system's settings name for every address, as
  // GLib's resolver gives them; "direct://" until set, and an empty list
  // plays settings that cannot tell.
  void set_proxies(std::vector<std::string> proxies);
  // The limit the last first_hops() call gave the settings.
  std::optional<std::chrono::milliseconds> last_hop_limit() const;
  // How often first_hops() was asked: once per reachability check.
  std::size_t first_hop_calls() const;
  // Calls the network-change hook on the calling thread; false without one.
  bool change_network();

  // --- Timers and reachability checks: none runs until the test says ---
  // The delays of the timers that wait, oldest first.
  std::vector<std::chrono::milliseconds> waiting_timers() const;
  // Runs the work of the oldest timer that waits on the calling thread;
  // false without one.
  bool fire_timer();
  struct Check {
    url::Url address;
    std::chrono::milliseconds limit;
  };
  // Every check asked for, the answered and cancelled ones included.
  std::vector<Check> checks() const;
  // Answers the oldest open check on the calling thread; false without one.
  bool answer_check(bool reachable);
  // Timers that wait and checks that are open.
  std::size_t pending_work() const;
  // As the shell's end: what waits or is open is dropped without running,
  // what is asked for later never runs, and there are no windows.
  void end();

  // --- System opener, file manager, paths, dialogs ---
  // What open_address and reveal answer (Opened unless told).
  void set_open_outcome(shell::OpenOutcome outcome);
  std::vector<url::Url> opened() const;
  void set_reveal_outcome(shell::OpenOutcome outcome);
  std::vector<std::filesystem::path> revealed() const;
  // Nothing by default: no home folder.
  void set_downloads_folder(std::optional<std::filesystem::path> folder);
  std::vector<shell::MessageSpec> messages() const;
  // Calls the answer function of the index-th message on the calling thread.
  void answer_message(std::size_t index, shell::MessageAnswer answer);
  int quit_calls() const;

 private:
  // A handle went: its timer or check, if still there, never runs.
  void drop_pending(std::uint64_t id);

  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::unique_ptr<FakeWindow>> windows_;
  std::optional<std::string> create_window_error_;
  std::vector<shell::WindowSpec> created_;
  PostMode post_mode_ = PostMode::Queue;
  std::vector<std::function<void()>> queue_;
  std::size_t post_calls_ = 0;
  std::vector<std::string> proxies_{"direct://"};
  std::optional<std::chrono::milliseconds> hop_limit_;
  std::size_t hop_calls_ = 0;
  std::function<void()> network_hook_;
  struct Timer {
    std::uint64_t id;
    std::chrono::milliseconds delay;
    std::function<void()> done;
  };
  struct OpenCheck {
    std::uint64_t id;
    std::function<void(bool)> answer;
  };
  // The handle of a timer or check: it drops its entry when it goes.
  class Handle;
  std::vector<Timer> timers_;
  std::vector<OpenCheck> open_checks_;
  std::vector<Check> checks_;
  std::uint64_t pending_ids_ = 0;
  bool ended_ = false;
  shell::OpenOutcome open_outcome_ = shell::OpenOutcome::Opened, reveal_outcome_ = shell::OpenOutcome::Opened;
  std::vector<url::Url> opened_;
  std::vector<std::filesystem::path> revealed_;
  std::optional<std::filesystem::path> downloads_folder_;
  std::vector<ShownMessage> messages_;
  int quit_calls_ = 0;
};

// Records each call as one line, e.g. `own neu-laden|Seite neu laden|CmdOrCtrl+R|F5`,
// `standard Quit|ZELTIR HUB beenden`, `separator`, `submenu Ansicht 2`, `bar 4`.
// The call numbered fail_at (from 1) fails with "Menüeintrag <n> abgelehnt";
// the others build their entry as the shell's CheckingMenuFactory does.
class RecordingMenuFactory final : public shell::MenuFactory {
 public:
  explicit RecordingMenuFactory(std::optional<std::size_t> fail_at = std::nullopt) : fail_at_(fail_at) {}

  shell::Result<shell::MenuEntry> own_item(std::string id, std::string label, std::string accelerator,
                                           std::vector<std::string> more_accelerators) override;
  shell::Result<shell::MenuEntry> standard_item(shell::StandardItem item, std::string label) override;
  shell::Result<shell::MenuEntry> separator() override;
  shell::Result<shell::MenuEntry> submenu(std::string title, std::vector<shell::MenuEntry> entries) override;
  shell::Result<shell::MenuBar> bar(std::vector<shell::MenuEntry> menus) override;

  const std::vector<std::string>& calls() const { return calls_; }

 private:
  // Records the call; the error if it is the one to fail.
  std::optional<shell::Error> record(std::string call);

  std::optional<std::size_t> fail_at_;
  shell::CheckingMenuFactory checking_;
  std::vector<std::string> calls_;
};

}  // namespace fake_shell
