// When the application looks at a web process's memory, and what an end it
// did not see coming means. The engine's own limit reads the process's whole
// memory map on every look, which costs more the more the page holds; the
// application instead reads one line of /proc, and only as often as a page
// could have grown to the limit since the last look.
#pragma once

#include <chrono>
#include <cstdint>

#include "shell/window.hpp"

namespace shell {

// A page that grows no faster than `fastest_growth_per_second` is seen
// within `shortest` of reaching the limit; a faster one within `longest`'s
// worth of its growth, as the engine's own one-second look would have seen
// it. An idle page is looked at every headroom / fastest growth seconds.
struct MemoryLookTimes {
  // Twice what JavaScript filling typed arrays back to back reaches in the
  // sandboxed web process (about 1 GiB/s on a current desktop processor).
  std::uint64_t fastest_growth_per_second = std::uint64_t{2} << 30;
  std::chrono::milliseconds shortest{50};
  std::chrono::milliseconds longest{2000};
};

struct MemoryLook {
  bool over_limit = false;
  std::chrono::milliseconds next{0};  // when to look again
};

// `used`: the process's own resident memory, in bytes.
MemoryLook look_at_memory(std::uint64_t used, std::uint64_t limit, const MemoryLookTimes& times = {});

// A crash is the memory limit's end when the kernel's out-of-memory killer
// acted since the page committed (`oom_kills` counts its kills since boot):
// a kill by the kernel looks like any other crash to the engine, and the
// largest process, the page's, is the one it picks when memory runs out.
PageEnd explain_end(PageEnd reported, std::uint64_t oom_kills_before, std::uint64_t oom_kills_now);

}  // namespace shell
