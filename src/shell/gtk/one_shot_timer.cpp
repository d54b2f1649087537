/*
 * Runs a callback once after a delay, in two hops: the timeout posts to the poster's queue, and
 * the posted work runs only if the handle still exists.
 */
#include "shell/gtk/one_shot_timer.hpp"

#include <utility>

namespace shell::gtk {

OneShotTimer::OneShotTimer(std::shared_ptr<MainLoopPoster> poster, std::chrono::milliseconds delay,
                           std::function<void()> done)
    : due_(std::make_shared<Due>(std::move(done))) {
  source_.start_after(delay, [poster = std::move(poster), due = std::weak_ptr(due_)] {
    poster->post([due] {
      const auto still = due.lock();
      if (!still || !still->done) return;
      // Moved out first: `done` may end the handle.
      std::exchange(still->done, nullptr)();
    });
    return false;
  });
}

}  // namespace shell::gtk
