#include "shell/download_progress.hpp"

namespace shell {
namespace {

// The rate is the mean over this much of the recent past, and not told
// before this much was seen: a start or a stall would make it jump.
constexpr std::chrono::seconds kRateWindow{5};
constexpr std::chrono::seconds kRateAfter{1};

}  // namespace

DownloadProgress RemainingTime::at(ProgressClock::time_point now, std::uint64_t received,
                                   std::optional<std::uint64_t> expected) {
  if (!samples_.empty() && (received < samples_.back().received || now < samples_.back().when)) {
    samples_.clear();
  }
  samples_.push_back({now, received});
  while (samples_.size() > 2 && now - samples_[1].when >= kRateWindow) samples_.pop_front();

  DownloadProgress progress{received, expected, std::nullopt};
  const Sample& first = samples_.front();
  const auto seen = std::chrono::duration_cast<std::chrono::milliseconds>(now - first.when);
  if (!expected || *expected <= received || seen < kRateAfter || received == first.received) return progress;
  const std::uint64_t rest = *expected - received;
  const std::uint64_t gained = received - first.received;
  const auto ms = static_cast<std::uint64_t>(seen.count());
  // rest / (gained / ms) milliseconds, rounded up to whole seconds; in long
  // double, as rest * ms may exceed 64 bits.
  const long double left = static_cast<long double>(rest) * static_cast<long double>(ms) /
                           static_cast<long double>(gained) / 1000.0L;
  progress.seconds_left = static_cast<std::uint64_t>(left) + (left > static_cast<std::uint64_t>(left) ? 1 : 0);
  return progress;
}

std::chrono::milliseconds RedrawPace::delay(ProgressClock::time_point now) const {
  if (!last_ || now - *last_ >= kRedrawInterval) return std::chrono::milliseconds{0};
  return std::chrono::ceil<std::chrono::milliseconds>(kRedrawInterval - (now - *last_));
}

}  // namespace shell
