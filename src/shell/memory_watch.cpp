/*
 * Turns a memory reading into a verdict and the wait until the next look, and tells a memory kill
 * from other crashes by the kernel's kill count.
 */
#include "shell/memory_watch.hpp"

#include <algorithm>

namespace shell {

MemoryLook look_at_memory(std::uint64_t used, std::uint64_t limit, const MemoryLookTimes& times) {
  if (used >= limit) return {true, times.shortest};
  // At least 1, since it is divided by below.
  const std::uint64_t growth = std::max<std::uint64_t>(times.fastest_growth_per_second, 1);
  // In milliseconds, without overflowing for any headroom a machine has.
  const std::uint64_t until_full = (limit - used) / growth * 1000 + (limit - used) % growth * 1000 / growth;
  const auto next = std::chrono::milliseconds(
      std::clamp<std::uint64_t>(until_full, times.shortest.count(), times.longest.count()));
  return {false, next};
}

PageEnd explain_end(PageEnd reported, std::uint64_t oom_kills_before, std::uint64_t oom_kills_now) {
  return reported == PageEnd::Crashed && oom_kills_now > oom_kills_before ? PageEnd::MemoryLimit : reported;
}

}  // namespace shell
