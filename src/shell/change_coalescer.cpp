/*
 * Decides only; the caller runs the timer and must report timer_ran, or changed keeps answering
 * Nothing.
 */
#include "shell/change_coalescer.hpp"

namespace shell {

ChangeCoalescer::Decision ChangeCoalescer::changed(Clock::time_point now) {
  if (waiting_) return {Step::Nothing};
  if (!passed_ || now - *passed_ >= gap_) {
    passed_ = now;
    return {Step::PassOn};
  }
  waiting_ = true;
  // With a gap of 10 s, a change 3 s after the last pass waits 7 s.
  return {Step::PassLater, *passed_ + gap_ - now};
}

void ChangeCoalescer::timer_ran(Clock::time_point now) {
  waiting_ = false;
  passed_ = now;
}

}  // namespace shell
