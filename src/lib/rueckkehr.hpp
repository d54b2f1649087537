// The offline page's return by itself. While the window shows the offline
// page for a missing connection, its watch checks the portal as the load
// watchdog does: after a wait that grows from a few seconds to a minute, and
// at once when the system reports a network change. As soon as the portal
// accepts a connection, the window goes to the portal's start address, where
// the page's retry leads. The page hears once per wait, once it has loaded,
// when the next check comes, so nothing of ours wakes in between: the watch
// is main-loop work, one timer per wait and then one asynchronous check. The
// offline page for a certificate gets no watch: the connection would succeed
// and the page fail again.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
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

class Rueckkehrwache;

// What the window's return watches share; made once per window. Main thread only.
struct Rueckkehrzustand {
  Rueckkehrzustand();
  ~Rueckkehrzustand();  // ends the live watch: nothing of it runs any more
  Rueckkehrzustand(const Rueckkehrzustand&) = delete;
  Rueckkehrzustand& operator=(const Rueckkehrzustand&) = delete;

  std::size_t stufe = 0;                  // which wait comes next; back to the first once a portal page finished
  std::unique_ptr<Rueckkehrwache> wache;  // of the offline page that shows, while it watches

  // The wait of the live watch ends at once and it checks the portal; during
  // a check, it checks once more right after it.
  void netz_meldet_aenderung();
};

// The page-load hook `weiter`, with the return watched first: each page that
// begins to show ends the watch of the page before, the offline page for a
// connection starts one, and a finished portal page sets the waits back to
// the first. A watch also ends when a portal navigation starts
// (`ladezustand`), as the retry's does, and when the window shows another
// address; at the shell's end nothing of it runs any more. The waits go on
// from one offline page to the next, so a portal that accepts connections
// and still fails its pages (behind a proxy, say) is tried ever less often.
std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> mit_rueckkehr(
    shell::AppHandle app, regeln::Portal portal, std::shared_ptr<const Ladezustand> ladezustand,
    std::shared_ptr<Rueckkehrzustand> zustand, Rueckkehrzeiten zeiten,
    std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> weiter);

}  // namespace zeltir
