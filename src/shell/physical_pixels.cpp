/*
 * Scales in 64 bits, so the product of two ints cannot overflow before it is clamped to the 32-bit
 * range.
 */
#include "shell/physical_pixels.hpp"

#include <algorithm>
#include <climits>

namespace shell {
namespace {

std::int64_t factor(int scale) { return std::max(scale, 1); }

}  // namespace

std::int32_t physical(int logical, int scale) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(logical * factor(scale), INT32_MIN, INT32_MAX));
}

std::uint32_t physical_length(int logical, int scale) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(logical * factor(scale), 0, UINT32_MAX));
}

// Division drops the remainder toward zero: -3 at scale 2 gives -1, which physical() turns into
// -2.
int logical(std::int32_t physical, int scale) { return static_cast<int>(physical / factor(scale)); }

int logical_length(std::uint32_t physical, int scale) {
  return static_cast<int>(std::clamp<std::int64_t>(physical / factor(scale), 1, INT_MAX));
}

}  // namespace shell
