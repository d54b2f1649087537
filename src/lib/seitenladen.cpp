#include "lib/seitenladen.hpp"

#include <utility>

namespace zeltir {

std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> seitenlade_hook(
    regeln::Portal portal, std::shared_ptr<Ladezustand> zustand) {
  return [portal = std::move(portal), zustand = std::move(zustand)](shell::WebViewWindow&, const url::Url& adresse,
                                                                     shell::PageLoad ereignis) {
    // Both writers run on the main thread, so no increment falls between the
    // read and the store: every watch started so far counts as settled.
    if (ereignis == shell::PageLoad::Finished && portal.ist(adresse)) {
      zustand->geladen.store(zustand->gestartet.load(std::memory_order_seq_cst), std::memory_order_seq_cst);
    }
  };
}

}  // namespace zeltir
