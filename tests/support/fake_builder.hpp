// The test backend for ApplicationBuilder::build: linked instead of a real
// shell backend, it records what the builder was given, builds the menu bar
// with a RecordingMenuFactory and runs the set-up hooks against a
// FakeApplication, without any main loop.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/builder.hpp"
#include "support/fake_shell.hpp"

namespace fake_shell {

class FakeBuiltApplication final : public shell::BuiltApplication {
 public:
  FakeBuiltApplication(shell::ApplicationBuilder::Parts parts, shell::Config config, shell::MenuBar bar,
                       std::vector<std::string> menu_calls);

  // Runs the set-up hooks and returns status 0, as after the loop; when one
  // failed, calls the fatal hook and aborts.
  int run() override;
  // Runs the set-up hooks, then `body`, and returns its result; 1 without
  // calling `body` when one failed (the later ones are not called).
  int run_and_return(const std::function<int(const shell::AppHandle&)>& body);

  const shell::ApplicationBuilder::Parts& parts() const { return parts_; }
  const shell::Config& config() const { return config_; }
  const shell::MenuBar& menu_bar() const { return bar_; }
  const std::vector<std::string>& menu_calls() const { return menu_calls_; }
  // The application the set-up hooks are given.
  const std::shared_ptr<FakeApplication>& app() const { return app_; }
  // The set-up's result (the first failure, else success), once run.
  const std::optional<shell::Status>& setup_status() const { return setup_status_; }

 private:
  shell::ApplicationBuilder::Parts parts_;
  shell::Config config_;
  shell::MenuBar bar_;
  std::vector<std::string> menu_calls_;
  std::shared_ptr<FakeApplication> app_ = std::make_shared<FakeApplication>();
  std::optional<shell::Status> setup_status_;
};

// When set, build() fails with this error after the menu was built, as a
// backend does when it cannot start (no display).
std::optional<shell::Error>& build_error();

}  // namespace fake_shell
