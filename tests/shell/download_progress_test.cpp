#include "shell/download_progress.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/case_name.hpp"

namespace {

using namespace std::chrono_literals;
using shell::ProgressClock;

const ProgressClock::time_point kStart{};

struct Sample {
  std::chrono::milliseconds at;
  std::uint64_t received;
};

struct RemainingCase {
  const char* name;
  std::optional<std::uint64_t> expected;
  std::vector<Sample> samples;
  std::optional<std::uint64_t> seconds_left;  // after the last sample
};

class Remaining : public testing::TestWithParam<RemainingCase> {};

TEST_P(Remaining, FollowsTheRecentRate) {
  shell::RemainingTime remaining;
  shell::DownloadProgress progress;
  for (const Sample& s : GetParam().samples) progress = remaining.at(kStart + s.at, s.received, GetParam().expected);
  EXPECT_EQ(progress.received, GetParam().samples.back().received);
  EXPECT_EQ(progress.expected, GetParam().expected);
  EXPECT_EQ(progress.seconds_left, GetParam().seconds_left);
}

constexpr std::uint64_t kMiB = 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Downloads, Remaining,
    testing::Values(
        RemainingCase{"first_sample_knows_no_rate", 30 * kMiB, {{0ms, 0}}, std::nullopt},
        RemainingCase{"less_than_a_second_seen", 30 * kMiB, {{0ms, 0}, {500ms, kMiB / 2}}, std::nullopt},
        RemainingCase{"steady_mebibyte_a_second", 30 * kMiB, {{0ms, 0}, {1000ms, kMiB}, {12000ms, 12 * kMiB}}, 18},
        RemainingCase{"rounds_up", 30 * kMiB, {{0ms, 0}, {1000ms, kMiB}, {29500ms, 29 * kMiB + kMiB / 2}}, 1},
        RemainingCase{"no_length_no_time", std::nullopt, {{0ms, 0}, {2000ms, 2 * kMiB}}, std::nullopt},
        RemainingCase{"stalled_no_time", 30 * kMiB, {{0ms, kMiB}, {2000ms, kMiB}}, std::nullopt},
        RemainingCase{"done_no_time", 2 * kMiB, {{0ms, 0}, {2000ms, 2 * kMiB}}, std::nullopt},
        // Only the last seconds count: after a slow start at 0.1 MiB/s the
        // rate is 1 MiB/s again.
        RemainingCase{"old_rate_forgotten",
                      100 * kMiB,
                      {{0ms, 0}, {10000ms, kMiB}, {11000ms, 2 * kMiB}, {13000ms, 4 * kMiB}, {15000ms, 6 * kMiB},
                       {17000ms, 8 * kMiB}, {20000ms, 11 * kMiB}},
                      89},
        // Fewer bytes than before, as when the engine began again: a fresh start.
        RemainingCase{"fewer_bytes_start_again", 30 * kMiB, {{0ms, 0}, {5000ms, 20 * kMiB}, {5500ms, 2 * kMiB}},
                      std::nullopt}),
    zeltir::test::CaseName{});

TEST(RedrawPace, DrawsAtOnceThenAFewTimesASecondAtMost) {
  shell::RedrawPace pace;
  EXPECT_EQ(pace.delay(kStart), 0ms);
  pace.drawn(kStart);
  EXPECT_EQ(pace.delay(kStart + 1ms), 249ms);
  EXPECT_EQ(pace.delay(kStart + 100ms), 150ms);
  EXPECT_EQ(pace.delay(kStart + std::chrono::microseconds(100500)), 150ms);  // never a moment early
  EXPECT_EQ(pace.delay(kStart + 250ms), 0ms);
  EXPECT_EQ(pace.delay(kStart + 10s), 0ms);
  pace.drawn(kStart + 10s);
  EXPECT_EQ(pace.delay(kStart + 10s + 200ms), 50ms);
}

}  // namespace
