#include "shell/process_restarts.hpp"

#include <algorithm>

namespace shell {

void RestartBackoff::started(Clock::time_point now) {
  started_ = now;
  running_ = true;
}

void RestartBackoff::ended(Clock::time_point now) {
  // A second end without a start in between (the engine told of one end
  // twice) changes nothing.
  if (!running_) return;
  running_ = false;
  if (now - started_ >= times_.quick_end) {
    quick_ends_ = 0;
    next_start_ = now;
    return;
  }
  ++quick_ends_;
  auto wait = times_.first_wait;
  for (unsigned doubled = 1; doubled < quick_ends_ && wait < times_.longest_wait; ++doubled) wait *= 2;
  next_start_ = now + std::min(wait, times_.longest_wait);
}

LoadPlan plan_load(UserLoad load, ProcessState process) {
  const bool step = load == UserLoad::Back || load == UserLoad::Forward;
  if (process == ProcessState::Running) return {.waits = false, .as = load, .watched = !step};
  return {.waits = true, .as = step ? load : UserLoad::Address, .watched = false};
}

}  // namespace shell
