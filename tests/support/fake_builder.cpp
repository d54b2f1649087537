/*
 * Defines ApplicationBuilder::build so that it runs the menu function first, then applies the
 * error held by build_error(), and only then hands copies of the parts and of the recorded menu
 * calls to a FakeBuiltApplication. Its run() goes through run_and_return(), which leaves the
 * set-up result in setup_status_. run() judges that result after the windows are closed, so the
 * fatal hook finds none open.
 */
#include "support/fake_builder.hpp"

#include <cstdlib>
#include <utility>

namespace fake_shell {

FakeBuiltApplication::FakeBuiltApplication(shell::ApplicationBuilder::Parts parts, shell::Config config,
                                           shell::MenuBar bar, std::vector<std::string> menu_calls)
    : parts_(std::move(parts)), config_(std::move(config)), bar_(std::move(bar)), menu_calls_(std::move(menu_calls)) {}

int FakeBuiltApplication::run() {
  const int status = run_and_return([](const shell::AppHandle&) { return 0; });
  // The end closes every window, as a shell's does: their hooks hold the application.
  app_->close_all();
  if (!setup_status_->ok()) {
    if (parts_.on_fatal) parts_.on_fatal(setup_status_->error());
    std::abort();
  }
  return status;
}

int FakeBuiltApplication::run_and_return(const std::function<int(const shell::AppHandle&)>& body) {
  setup_status_ = shell::Status::success();
  for (const shell::SetupHook& hook : parts_.on_setup) {
    setup_status_ = hook(app_);
    if (!setup_status_->ok()) return 1;
  }
  return body(app_);
}

// One slot for the whole process: build() copies the error out and leaves it set, so it fails
// every later build until a test resets it.
std::optional<shell::Error>& build_error() {
  static std::optional<shell::Error> error;
  return error;
}

}  // namespace fake_shell

namespace shell {

Result<std::unique_ptr<BuiltApplication>> ApplicationBuilder::build(const Config& config) {
  fake_shell::RecordingMenuFactory factory;
  MenuBar bar;
  if (parts_.menu) {
    auto built = parts_.menu(factory);
    if (!built) return built.error();
    bar = std::move(built.value());
  }
  if (fake_shell::build_error()) return *fake_shell::build_error();
  return std::unique_ptr<BuiltApplication>(
      std::make_unique<fake_shell::FakeBuiltApplication>(parts_, config, std::move(bar), factory.calls()));
}

}  // namespace shell
