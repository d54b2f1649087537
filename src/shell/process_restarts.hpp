// When a window's next web process may start after one ended. Each start is a
// launch the engine cannot survive if the new process dies before it has
// reported to the engine, so starts after ends that come quickly one after
// the other wait longer and longer; every load the user asks for after an
// end waits for it.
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

// A load of the window the user asks for.
enum class UserLoad { Address, Reload, ReloadPastCache, Back, Forward };

// What became of the window's web process, as a load asked for finds it.
enum class ProcessState {
  Running,
  EndingForLoad,  // being ended because it did not take a load up
  Gone,           // ended, and no load has started a new one
};

// How a load asked for goes.
struct LoadPlan {
  // Waits for the process's end and the back-off; the last load asked for
  // replaces any that waits.
  bool waits = false;
  UserLoad as = UserLoad::Address;  // what the engine is asked for
  // The page must take it up within a moment or is ended: a running page's
  // load of an address (a step in the history goes as the engine takes it).
  bool watched = false;
  bool operator==(const LoadPlan&) const = default;
};

// A running process loads at once as asked. After an end every load waits
// for the next start the back-off allows, a step back or forward included:
// each is a new process. A reload is then a new load of the page's address,
// as no script can run in a process that is gone.
LoadPlan plan_load(UserLoad load, ProcessState process);

}  // namespace shell
