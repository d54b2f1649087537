#include "shell/change_coalescer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.hpp"

namespace {

using namespace std::chrono_literals;
using shell::ChangeCoalescer;
using Step = ChangeCoalescer::Step;

// What happens at a moment, in milliseconds from the start: a change, or the
// timer of the last PassLater running out.
struct Event {
  int at_ms;
  bool timer;
  ChangeCoalescer::Decision expected;  // for a change
};

Event change(int at_ms, Step step, std::chrono::milliseconds wait = 0ms) { return {at_ms, false, {step, wait}}; }
Event timer(int at_ms) { return {at_ms, true, {Step::Nothing}}; }

struct Case {
  const char* name;
  std::vector<Event> events;
};

class Coalescing : public testing::TestWithParam<Case> {};

TEST_P(Coalescing, PassesOnAtMostOncePerGap) {
  ChangeCoalescer coalescer(2s);
  const auto start = ChangeCoalescer::Clock::time_point{} + 1h;
  for (const Event& e : GetParam().events) {
    const auto now = start + std::chrono::milliseconds(e.at_ms);
    if (e.timer) {
      coalescer.timer_ran(now);
    } else {
      EXPECT_EQ(coalescer.changed(now), e.expected) << "at " << e.at_ms << " ms";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Coalescing,
    testing::Values(
        Case{"first_change_passes_at_once", {change(0, Step::PassOn)}},
        Case{"changes_far_apart_each_pass", {change(0, Step::PassOn), change(2000, Step::PassOn),
                                             change(9000, Step::PassOn)}},
        // A flood: one pass at once, one timer for the rest, nothing else.
        Case{"flood_waits_for_the_end_of_the_gap",
             {change(0, Step::PassOn), change(1, Step::PassLater, 1999ms), change(2, Step::Nothing),
              change(1500, Step::Nothing), timer(2000), change(2001, Step::PassLater, 1999ms),
              change(3999, Step::Nothing), timer(4000)}},
        // After the timer's pass the gap counts from it.
        Case{"gap_counts_from_the_timers_pass",
             {change(0, Step::PassOn), change(500, Step::PassLater, 1500ms), timer(2000),
              change(3000, Step::PassLater, 1000ms)}},
        // Quiet after a flood: the next change passes at once again.
        Case{"quiet_after_a_flood", {change(0, Step::PassOn), change(10, Step::PassLater, 1990ms), timer(2000),
                                     change(60000, Step::PassOn)}}),
    zeltir::test::CaseName());

}  // namespace
