// The portal window's load state, shared by the navigation guard, the
// page-load hook and every live load watchdog.
#pragma once

#include <atomic>
#include <cstdint>

namespace zeltir {

// A watch with number n is settled when geladen >= n, superseded when gestartet != n.
// While `nutzer_gefragt`, a dialog of the page (a sign-in, say) waits for the
// user: no watch switches the window meanwhile.
struct Ladezustand {
  std::atomic<std::uint64_t> gestartet{0};
  std::atomic<std::uint64_t> geladen{0};
  std::atomic<bool> nutzer_gefragt{false};
};

// Settles every watch started so far. Main thread only: both writers run
// there, so no increment falls between the read and the store.
inline void alle_wachen_beenden(Ladezustand& zustand) {
  zustand.geladen.store(zustand.gestartet.load(std::memory_order_seq_cst), std::memory_order_seq_cst);
}

}  // namespace zeltir
