#include "shell/gtk/post.hpp"

#include <utility>

namespace shell::gtk {

bool MainLoopPoster::post(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_) return false;
  queued_.push_back(std::move(work));
  // g_idle_add_full is safe from any thread; MainLoopSource is main-thread only.
  if (source_ == 0) source_ = g_idle_add_full(G_PRIORITY_DEFAULT, run_queued, this, nullptr);
  return true;
}

gboolean MainLoopPoster::run_queued(gpointer data) {
  auto* self = static_cast<MainLoopPoster*>(data);
  // What is posted while this runs waits for the next round, as it would
  // behind a source of its own.
  std::size_t round;
  {
    std::lock_guard<std::mutex> lock(self->mutex_);
    round = self->queued_.size();
  }
  for (; round > 0; --round) {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      // Work may close the poster; what it closed on is not run.
      if (self->closed_ || self->queued_.empty()) return G_SOURCE_REMOVE;
      work = std::move(self->queued_.front());
      self->queued_.pop_front();
    }
    work();
  }
  std::lock_guard<std::mutex> lock(self->mutex_);
  if (!self->queued_.empty()) return G_SOURCE_CONTINUE;
  self->source_ = 0;
  return G_SOURCE_REMOVE;
}

void MainLoopPoster::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    dropped = std::exchange(queued_, {});
    if (source_ != 0) g_source_remove(std::exchange(source_, 0));
  }
  // Outside the lock: destroying work may try to post more, which is refused.
}

}  // namespace shell::gtk
