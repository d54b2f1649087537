// Reports of a change that come in floods (a network's route changes, by the
// thousand while a link settles) pass on at most once per gap: the first at
// once, and whatever came after it once when the gap is over, so the last
// state is always looked at. Nothing waits while nothing changes.
#pragma once

#include <chrono>
#include <optional>

namespace shell {

class ChangeCoalescer {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Step {
    PassOn,     // pass the change on now
    PassLater,  // start one timer of `wait`, then call timer_ran
    Nothing,    // a timer runs already and will pass this change on
  };
  struct Decision {
    Step step;
    Clock::duration wait{};
    friend bool operator==(const Decision&, const Decision&) = default;
  };

  explicit ChangeCoalescer(Clock::duration gap) : gap_(gap) {}

  // A change reported at `now`.
  Decision changed(Clock::time_point now);
  // The timer of a PassLater ran out at `now`: the caller passes the change on.
  void timer_ran(Clock::time_point now);

 private:
  Clock::duration gap_;
  std::optional<Clock::time_point> passed_;  // the last pass
  bool waiting_ = false;                     // a timer runs
};

}  // namespace shell
