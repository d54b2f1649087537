// When a window's next web process may start after one ended. Each start is a
// launch the engine cannot survive if the new process dies before it has
// reported to the engine, so starts after ends that come quickly one after
// the other wait longer and longer.
#pragma once

#include <chrono>

namespace shell {

struct RestartTimes {
  // An end this soon after its process started is quick: a process that
  // cannot start, or something that kills every new one.
  std::chrono::milliseconds quick_end{10'000};
  // The wait after the first quick end, doubled with each further one.
  std::chrono::milliseconds first_wait{1'000};
  std::chrono::milliseconds longest_wait{30'000};
};

class RestartBackoff {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RestartBackoff(RestartTimes times = {}) : times_(times) {}

  // A web process started (a load asked for one) at `now`.
  void started(Clock::time_point now);
  // The web process ended at `now`.
  void ended(Clock::time_point now);
  // The earliest time the next process may start; any time before the
  // first end.
  Clock::time_point next_start() const { return next_start_; }
  // How many ends in a row came quickly.
  unsigned quick_ends() const { return quick_ends_; }

 private:
  RestartTimes times_;
  Clock::time_point started_{};
  bool running_ = false;
  unsigned quick_ends_ = 0;
  Clock::time_point next_start_{};
};

}  // namespace shell
