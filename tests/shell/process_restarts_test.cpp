// When the next web process may start after ends that came quickly or not.
#include "shell/process_restarts.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/case_name.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = shell::RestartBackoff::Clock;

// With these times, quick ends in a row lead to waits of 1s, 2s and 4s; the next doubling, 8s, is
// cut to 5s.
constexpr shell::RestartTimes kTimes{.quick_end = 10s, .first_wait = 1s, .longest_wait = 5s};

// One life of a process: how long it ran, and how much later the next one
// was asked for.
struct Life {
  std::chrono::milliseconds ran;
};

// Both expectations are read once, after the last life has ended; the waits between earlier lives
// show only through the course of the loop.
struct Lives {
  const char* name;
  std::vector<Life> lives;
  std::chrono::milliseconds wait_after_last;  // from the last end to the next start
  unsigned quick_ends;
};

class RestartBackoff : public testing::TestWithParam<Lives> {};

TEST_P(RestartBackoff, WaitsLongerWithEachQuickEnd) {
  shell::RestartBackoff backoff(kTimes);
  // Time is simulated: it starts at the clock's epoch and moves only by the lives and waits below,
  // so hours would cost nothing and no test sleeps.
  Clock::time_point now{};
  for (const Life& life : GetParam().lives) {
    // Each life begins at the earliest moment the backoff allows, so earlier waits are part of the
    // timeline. The max keeps time from running backwards if that moment has already passed.
    now = std::max(now, backoff.next_start());
    backoff.started(now);
    now += life.ran;
    backoff.ended(now);
  }
  EXPECT_EQ(backoff.next_start() - now, GetParam().wait_after_last);
  EXPECT_EQ(backoff.quick_ends(), GetParam().quick_ends);
}

// The limit for a quick end is exclusive: 9999ms counts, 10s does not. In ThreeQuickEnds the lives
// end at 0.3s, 1.6s and 3.9s, with waits of 1s and 2s between them, and the next start is due at
// 7.9s. The count goes on to 6 though the wait stays at 5s, and one long life sets both back, so
// the quick end after it waits 1s again.
INSTANTIATE_TEST_SUITE_P(
    Ends, RestartBackoff,
    testing::Values(Lives{"OneLongLife", {{60s}}, 0ms, 0},
                    Lives{"OneQuickEnd", {{200ms}}, 1s, 1},
                    Lives{"JustQuick", {{9999ms}}, 1s, 1},
                    Lives{"JustNotQuick", {{10s}}, 0ms, 0},
                    Lives{"TwoQuickEnds", {{0ms}, {0ms}}, 2s, 2},
                    Lives{"ThreeQuickEnds", {{300ms}, {300ms}, {300ms}}, 4s, 3},
                    Lives{"ManyQuickEndsReachTheLongest", {{0ms}, {0ms}, {0ms}, {0ms}, {0ms}, {0ms}}, 5s, 6},
                    Lives{"ALongLifeStartsAfresh", {{0ms}, {0ms}, {0ms}, {60s}}, 0ms, 0},
                    Lives{"QuickAgainAfterALongLife", {{0ms}, {0ms}, {60s}, {0ms}}, 1s, 1}),
    zeltir::test::CaseName());

// A start alone delays nothing: even after one at 1h, the next start stays at the epoch, because
// only an end sets a wait.
TEST(RestartBackoff, AnyTimeBeforeTheFirstEnd) {
  shell::RestartBackoff backoff(kTimes);
  EXPECT_EQ(backoff.next_start(), Clock::time_point{});
  backoff.started(Clock::time_point{} + 1h);
  EXPECT_EQ(backoff.next_start(), Clock::time_point{});
}

// The second call comes 100ms after the first and must neither raise the count nor push the wait
// back: the next start stays 1.1s after the start, not 1.2s.
TEST(RestartBackoff, AnEndToldTwiceCountsOnce) {
  shell::RestartBackoff backoff(kTimes);
  const Clock::time_point start = Clock::time_point{} + 1h;
  backoff.started(start);
  backoff.ended(start + 100ms);
  backoff.ended(start + 200ms);
  EXPECT_EQ(backoff.quick_ends(), 1u);
  EXPECT_EQ(backoff.next_start(), start + 100ms + 1s);
}

using shell::LoadPlan;
using shell::ProcessState;
using shell::UserLoad;

struct Asked {
  const char* name;
  UserLoad load;
  ProcessState process;
  LoadPlan expected;
};

class LoadAsked : public testing::TestWithParam<Asked> {};

// The plans are compared whole, so a row fixes whether the load waits, which kind it becomes and
// whether it is watched.
TEST_P(LoadAsked, WaitsForTheBackoffAfterAnEnd) {
  EXPECT_EQ(shell::plan_load(GetParam().load, GetParam().process), GetParam().expected);
}

// These two plans serve several rows; plans that keep another kind of load are written out in
// their row.
constexpr LoadPlan kAtOnce{.waits = false, .as = UserLoad::Address, .watched = true};
constexpr LoadPlan kWaits{.waits = true, .as = UserLoad::Address, .watched = false};

// With a running page, addresses and reloads are watched, but Back and Forward are not. Once the
// process is gone every load waits unwatched; reloads turn into a load of the address, while Back
// and Forward stay what they are. The two rows for a page being ended for a load expect the same
// as after an end.
INSTANTIATE_TEST_SUITE_P(
    Loads, LoadAsked,
    testing::Values(
        Asked{"AnAddressOfARunningPage", UserLoad::Address, ProcessState::Running, kAtOnce},
        Asked{"AReloadOfARunningPage", UserLoad::Reload, ProcessState::Running,
              {.waits = false, .as = UserLoad::Reload, .watched = true}},
        Asked{"AReloadPastTheCacheOfARunningPage", UserLoad::ReloadPastCache, ProcessState::Running,
              {.waits = false, .as = UserLoad::ReloadPastCache, .watched = true}},
        Asked{"BackInARunningPage", UserLoad::Back, ProcessState::Running,
              {.waits = false, .as = UserLoad::Back, .watched = false}},
        Asked{"ForwardInARunningPage", UserLoad::Forward, ProcessState::Running,
              {.waits = false, .as = UserLoad::Forward, .watched = false}},
        Asked{"AnAddressAfterAnEnd", UserLoad::Address, ProcessState::Gone, kWaits},
        Asked{"AReloadAfterAnEndLoadsTheAddress", UserLoad::Reload, ProcessState::Gone, kWaits},
        Asked{"AReloadPastTheCacheAfterAnEndLoadsTheAddress", UserLoad::ReloadPastCache, ProcessState::Gone, kWaits},
        Asked{"BackAfterAnEndWaits", UserLoad::Back, ProcessState::Gone,
              {.waits = true, .as = UserLoad::Back, .watched = false}},
        Asked{"ForwardAfterAnEndWaits", UserLoad::Forward, ProcessState::Gone,
              {.waits = true, .as = UserLoad::Forward, .watched = false}},
        Asked{"AReloadWhileThePageIsEndedForALoad", UserLoad::Reload, ProcessState::EndingForLoad, kWaits},
        Asked{"BackWhileThePageIsEndedForALoad", UserLoad::Back, ProcessState::EndingForLoad,
              {.waits = true, .as = UserLoad::Back, .watched = false}}),
    zeltir::test::CaseName());

}  // namespace
