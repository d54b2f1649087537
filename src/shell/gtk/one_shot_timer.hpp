// Application::after on the main loop: one timeout, cancelled with its handle.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "shell/application.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/post.hpp"

namespace shell::gtk {

class OneShotTimer final : public Pending {
 public:
  // Main thread. `done` comes through `poster`, so nothing runs once the
  // poster has closed at the end.
  OneShotTimer(std::shared_ptr<MainLoopPoster> poster, std::chrono::milliseconds delay, std::function<void()> done);
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

 private:
  struct Due {
    std::function<void()> done;
  };
  std::shared_ptr<Due> due_;  // only the handle owns it: what is queued finds it gone
  MainLoopSource source_;
};

}  // namespace shell::gtk
