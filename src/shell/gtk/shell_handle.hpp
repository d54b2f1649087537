// The running application as hooks and threads hold it (an AppHandle). It
// asks the shell without owning it, so the hooks that the shell's windows
// own make no cycle with it, and what a detached thread holds of it stays
// valid however long the thread outlives the shell.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "shell/application.hpp"
#include "shell/gtk/network.hpp"
#include "shell/gtk/post.hpp"

namespace shell::gtk {

class GtkShell;

class ShellHandle final : public Application {
 public:
  ShellHandle(GtkShell& shell, std::shared_ptr<MainLoopPoster> poster, bool system_opener);
  ShellHandle(const ShellHandle&) = delete;
  ShellHandle& operator=(const ShellHandle&) = delete;

  // Main thread, when the shell's end begins: from then on nothing reaches
  // the shell. There are no windows, a message is not shown (nor answered),
  // the opener fails, posts are refused by the closed poster, whoever waits
  // for the first hops has none at once, and no timer or check answers.
  void end();

  bool post(std::function<void()> work) override;
  std::vector<Hop> first_hops(const url::Url& address, std::chrono::milliseconds limit) override;
  std::unique_ptr<Pending> after(std::chrono::milliseconds delay, std::function<void()> done) override;
  std::unique_ptr<Pending> check_reachable(const url::Url& address, std::chrono::milliseconds limit,
                                           std::function<void(bool)> answer) override;
  void on_network_change(std::function<void()> hook) override;
  WebViewWindow* window(std::string_view label) override;
  Status create_window(WindowSpec spec) override;
  void show_message(MessageSpec spec, std::function<void(MessageAnswer)> on_answer) override;
  OpenOutcome open_address(const url::Url& address) override;
  OpenOutcome reveal(const std::filesystem::path& file) override;
  std::optional<std::filesystem::path> downloads_folder() override;
  void quit() override;

 private:
  GtkShell* shell_;  // main thread only; null once the end has begun
  std::shared_ptr<MainLoopPoster> poster_;
  FirstHopLookup first_hop_lookup_;  // here, not in the shell: threads ask it
  const bool system_opener_;
  std::atomic<bool> ended_{false};  // for reveal(), which any thread may call
};

}  // namespace shell::gtk
