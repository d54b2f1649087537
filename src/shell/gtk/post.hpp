// Posting work onto the main loop from any thread.
#pragma once

#include <glib.h>

#include <deque>
#include <functional>
#include <mutex>

namespace shell::gtk {

class MainLoopPoster {
 public:
  MainLoopPoster() = default;
  // Closes first: what is still queued is destroyed, not run.
  ~MainLoopPoster() { close(); }
  MainLoopPoster(const MainLoopPoster&) = delete;
  MainLoopPoster& operator=(const MainLoopPoster&) = delete;

  // Thread-safe: queues `work` on the default main context, after the event
  // being handled; posted work runs in the order it was posted. False once
  // close() has been called; `work` then never runs.
  bool post(std::function<void()> work);
  // Main thread: refuses new work and destroys what is queued, at once, so
  // that whoever waits for queued work to run hears that it never will.
  void close();

 private:
  static gboolean run_queued(gpointer self);

  std::mutex mutex_;
  std::deque<std::function<void()>> queued_;
  guint source_ = 0;  // the idle source that runs the queue, while it has work (added from any thread)
  bool closed_ = false;
};

}  // namespace shell::gtk
