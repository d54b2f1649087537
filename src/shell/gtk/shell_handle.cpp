/*
 * Passes each call on to the shell, the poster or the first-hop lookup. Calls that need the shell
 * test `shell_` first and, once end() has cleared it, do nothing or return a failure or an empty
 * value. What goes through the poster or the lookup does not touch the shell.
 */
#include "shell/gtk/shell_handle.hpp"

#include <utility>

#include "shell/gtk/application_gtk.hpp"
#include "shell/gtk/network.hpp"
#include "shell/gtk/one_shot_timer.hpp"
#include "shell/gtk/reachability_check.hpp"
#include "shell/gtk/reveal.hpp"

namespace shell::gtk {

// The lookup's function copies the member poster_, as the argument has been moved from by then;
// poster_ must therefore stay declared before first_hop_lookup_.
ShellHandle::ShellHandle(GtkShell& shell, std::shared_ptr<MainLoopPoster> poster, bool system_opener)
    : shell_(&shell),
      poster_(std::move(poster)),
      first_hop_lookup_([poster = poster_](std::function<void()> work) { return poster->post(std::move(work)); }),
      system_opener_(system_opener) {}

void ShellHandle::end() {
  // Set apart from shell_, a plain pointer that other threads must not read.
  ended_ = true;
  shell_ = nullptr;
  first_hop_lookup_.close();
}

bool ShellHandle::post(std::function<void()> work) { return poster_->post(std::move(work)); }

std::vector<Hop> ShellHandle::first_hops(const url::Url& address, std::chrono::milliseconds limit) {
  return first_hop_lookup_.first_hops(address, limit);
}

std::unique_ptr<Pending> ShellHandle::after(std::chrono::milliseconds delay, std::function<void()> done) {
  // The timer holds the poster, not the shell, so it can be made and destroyed after the end.
  return std::make_unique<OneShotTimer>(poster_, delay, std::move(done));
}

std::unique_ptr<Pending> ShellHandle::check_reachable(const url::Url& address, std::chrono::milliseconds limit,
                                                      std::function<void(bool)> answer) {
  return std::make_unique<ReachabilityCheck>(first_hop_lookup_, poster_, address, limit, std::move(answer));
}

void ShellHandle::on_network_change(std::function<void()> hook) {
  if (shell_) shell_->on_network_change(std::move(hook));
}

WebViewWindow* ShellHandle::window(std::string_view label) { return shell_ ? shell_->window(label) : nullptr; }

Status ShellHandle::create_window(WindowSpec spec) {
  if (!shell_) return Error{"the application has ended"};
  return shell_->create_window(std::move(spec));
}

void ShellHandle::show_message(MessageSpec spec, std::function<void(MessageAnswer)> on_answer) {
  if (shell_) shell_->show_message(std::move(spec), std::move(on_answer));
}

OpenOutcome ShellHandle::open_address(const url::Url& address) {
  return shell_ ? shell_->open_address(address) : OpenOutcome::Failed;
}

OpenOutcome ShellHandle::reveal(const std::filesystem::path& file) {
  // Tests ended_ rather than shell_ because any thread may be here; a call already past this test
  // still runs to its end.
  if (!system_opener_ || ended_) return OpenOutcome::Failed;
  return reveal_in_file_manager(file);
}

std::optional<std::filesystem::path> ShellHandle::downloads_folder() {
  return shell_ ? shell_->downloads_folder() : std::nullopt;
}

void ShellHandle::quit() {
  if (shell_) shell_->quit();
}

}  // namespace shell::gtk
