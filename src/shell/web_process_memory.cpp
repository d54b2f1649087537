/*
 * Derives a web process's memory limit from the machine's physical memory, both obtained here.
 */
#include "shell/web_process_memory.hpp"

#include <unistd.h>

#include <algorithm>

namespace shell {

namespace {
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kFloorMib = 1024;
constexpr std::uint64_t kCeilingMib = 3 * 1024;
}  // namespace

std::uint64_t web_process_memory_limit_mib(std::uint64_t physical_bytes) {
  // A machine that tells nothing gets the ceiling, as the engine would give it.
  if (physical_bytes == 0) return kCeilingMib;
  const std::uint64_t physical_mib = physical_bytes / kMiB;
  // 8 GiB gives 2048 MiB; 1 GiB gives a share of 1024, which half the memory cuts to 512.
  const std::uint64_t share = std::clamp(physical_mib / 4, kFloorMib, kCeilingMib);
  // Below 2 MiB the half rounds to 0, so 1 is the least returned.
  return std::max<std::uint64_t>(std::min(share, physical_mib / 2), 1);
}

std::uint64_t physical_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  // Widened before multiplying, so a 32-bit long cannot overflow.
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

}  // namespace shell
