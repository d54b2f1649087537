// How far a running download is, for the indicator: the bytes done of the
// whole, the time the rest takes at the recent rate, and when the
// indicator is next drawn, so that it changes a few times a second at most,
// however often pieces arrive.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

namespace shell {

using ProgressClock = std::chrono::steady_clock;

struct DownloadProgress {
  std::uint64_t received = 0;
  std::optional<std::uint64_t> expected;      // when the download tells its length
  std::optional<std::uint64_t> seconds_left;  // once the rate is known, with `expected` only
};

// The time left of one download, from the rate of the last few seconds.
// Told its bytes at each drawing; fewer than before start it afresh.
class RemainingTime {
 public:
  DownloadProgress at(ProgressClock::time_point now, std::uint64_t received, std::optional<std::uint64_t> expected);

 private:
  struct Sample {
    ProgressClock::time_point when;
    std::uint64_t received;
  };
  std::deque<Sample> samples_;  // oldest first, within the window
};

// The pace of the indicator's drawing: the first change is drawn at once,
// later ones no sooner than kRedrawInterval after the last drawing.
class RedrawPace {
 public:
  static constexpr std::chrono::milliseconds kRedrawInterval{250};

  // How long after `now` a change is to be drawn: zero for at once.
  std::chrono::milliseconds delay(ProgressClock::time_point now) const;
  void drawn(ProgressClock::time_point now) { last_ = now; }

 private:
  std::optional<ProgressClock::time_point> last_;
};

}  // namespace shell
