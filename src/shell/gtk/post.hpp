// Posting work onto the main loop from any thread.
#pragma once

#include <functional>
#include <mutex>

namespace shell::gtk {

class MainLoopPoster {
 public:
  // Thread-safe: queues `work` on the default main context, after the event
  // being handled. False once close() has been called; `work` then never runs.
  bool post(std::function<void()> work);
  // Called on the main thread when the loop has ended.
  void close();

 private:
  std::mutex mutex_;
  bool closed_ = false;
};

}  // namespace shell::gtk
