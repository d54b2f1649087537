// The offline page's return by itself. While the window shows the offline
// page for a missing connection, one background watch checks the portal as
// the load watchdog does: after a wait that grows from a few seconds to a
// minute, and at once when the system reports a network change. As soon as
// the portal accepts a connection, the window goes to the portal's start
// address, where the page's retry leads. The page hears once per wait, once
// it has loaded, when the next check comes, so nothing of ours wakes in
// between. The offline page for a certificate gets no watch: the connection
// would succeed and the page fail again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "lib/ladezustand.hpp"
#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/window.hpp"
#include "url/url.hpp"

namespace zeltir {

// The return's times. The defaults are the product's; tests run the same
// code with shorter ones.
struct Rueckkehrzeiten {
  // Before each check; the last one repeats.
  std::vector<std::chrono::milliseconds> wartezeiten{std::chrono::seconds(5), std::chrono::seconds(10),
                                                     std::chrono::seconds(20), std::chrono::seconds(40),
                                                     std::chrono::seconds(60)};
  std::chrono::milliseconds verbindung{5000};  // per resolved address, as the watchdog's
};

// What the window's return watches share; made once per window. Guarded by `mutex`.
struct Rueckkehrzustand {
  std::mutex mutex;
  std::condition_variable geweckt;
  std::uint64_t seite = 0;    // counts the pages that began to show: a watch lives for one
  std::uint64_t geladen = 0;  // the last of them that finished loading, so its script can hear the watch
  std::size_t stufe = 0;    // which wait comes next; back to the first once a portal page finished
  bool netz_geaendert = false;

  // Any thread: the wait of the live watch ends at once and it checks the portal.
  void netz_meldet_aenderung();
};

// The page-load hook `weiter`, with the return watched first: each page that
// begins to show ends the watch of the page before, the offline page for a
// connection starts one on a detached thread, and a finished portal page sets
// the waits back to the first. A watch also ends when a portal navigation
// starts (`ladezustand`), as the retry's does, when the window shows another
// address, and when the main loop no longer answers. The waits go on from
// one offline page to the next, so a portal that accepts connections and
// still fails its pages (behind a proxy, say) is tried ever less often.
std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> mit_rueckkehr(
    shell::AppHandle app, regeln::Portal portal, std::shared_ptr<const Ladezustand> ladezustand,
    std::shared_ptr<Rueckkehrzustand> zustand, Rueckkehrzeiten zeiten,
    std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> weiter);

}  // namespace zeltir
