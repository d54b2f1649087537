// The portal window's load state, shared by the navigation guard, the
// page-load hook and every live load watchdog.
#pragma once

#include <atomic>
#include <cstdint>

namespace zeltir {

// A watch with number n is settled when geladen >= n, superseded when gestartet != n.
struct Ladezustand {
  std::atomic<std::uint64_t> gestartet{0};
  std::atomic<std::uint64_t> geladen{0};
};

}  // namespace zeltir
