#include "lib/ladewache.hpp"

#include <cassert>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "lib/abfrage.hpp"
#include "lib/erreichbarkeit.hpp"
#include "lib/fenster.hpp"
#include "regeln/offline.hpp"
#include "shell/log.hpp"

namespace zeltir {
namespace {

// One watch, on its own detached thread. It touches only what it holds: the
// copies handed to it and the window, through questions to the main loop.
void wache(shell::AppHandle app, regeln::Portal portal, std::shared_ptr<Ladezustand> zustand,
           std::uint64_t nummer, Wachzeiten zeiten) {
  using Uhr = std::chrono::steady_clock;

  const auto adresse = abfragen<std::optional<url::Url>>(*app, [](shell::Application& a) {
    shell::WebViewWindow* fenster = a.window(kFensterLabel);
    return fenster ? fenster->current_address() : std::nullopt;
  });
  const bool portalseite = adresse && portal.ist(*adresse);

  const bool verbindet = portal_erreichbar(*app, portal, zeiten.verbindung);
  // A portal page on a reachable portal is never replaced, even if it never finishes.
  if (verbindet && portalseite) return;
  const auto frist = Uhr::now() + (verbindet ? zeiten.grenze_erreichbar : zeiten.grenze_unerreichbar);

  for (;;) {
    const auto jetzt = Uhr::now();  // the clock first, then the counters
    const std::uint64_t gestartet = zustand->gestartet.load();
    const std::uint64_t geladen = zustand->geladen.load();
    const auto schritt = pruefe(nummer, gestartet, geladen, zustand->nutzer_gefragt.load(), jetzt, frist);
    if (schritt == Wachschritt::Ende || schritt == Wachschritt::Ruhen) return;
    if (schritt == Wachschritt::Umschalten) break;
    std::this_thread::sleep_for(zeiten.pruefabstand);
  }

  const url::Url offline = regeln::offline_adresse(portal);
  for (int suche = 1; suche <= zeiten.fenstersuchen; ++suche) {
    // Look-up and navigation in one turn of the loop: a window pointer is not
    // valid beyond it.
    const bool gefunden = abfragen<bool>(*app, [offline](shell::Application& a) {
      shell::WebViewWindow* fenster = a.window(kFensterLabel);
      if (fenster == nullptr) return false;
      // A refused or failed navigation is not retried.
      shell::log_failure("the watchdog could not show the offline page", fenster->navigate(offline));
      return true;
    });
    if (gefunden) return;
    if (suche < zeiten.fenstersuchen) std::this_thread::sleep_for(zeiten.suchabstand);
  }
}

}  // namespace

Wachschritt pruefe(std::uint64_t nummer, std::uint64_t gestartet, std::uint64_t geladen, bool nutzer_gefragt,
                   std::chrono::steady_clock::time_point jetzt, std::chrono::steady_clock::time_point frist) {
  if (geladen >= nummer || gestartet != nummer) return Wachschritt::Ende;
  // Ended rather than asleep: nothing wakes while the user takes their time.
  if (nutzer_gefragt) return Wachschritt::Ruhen;
  return jetzt < frist ? Wachschritt::Warten : Wachschritt::Umschalten;
}

std::function<void(shell::WebViewWindow&, bool offen)> seitendialog_haken(const shell::AppHandle& app,
                                                                          const regeln::Portal& portal,
                                                                          std::shared_ptr<Ladezustand> zustand,
                                                                          const Wachzeiten& zeiten) {
  return [app, portal, zustand = std::move(zustand), zeiten](shell::WebViewWindow&, bool offen) {
    zustand->nutzer_gefragt.store(offen);
    const bool unerledigt = zustand->geladen.load() < zustand->gestartet.load();
    if (!offen && unerledigt) ladung_ueberwachen(app, portal, zustand, zeiten);
  };
}

void ladung_ueberwachen(const shell::AppHandle& app, const regeln::Portal& portal,
                        const std::shared_ptr<Ladezustand>& zustand) {
  ladung_ueberwachen(app, portal, zustand, Wachzeiten{});
}

void ladung_ueberwachen(const shell::AppHandle& app, const regeln::Portal& portal,
                        const std::shared_ptr<Ladezustand>& zustand, const Wachzeiten& zeiten) {
  assert(app != nullptr && zustand != nullptr);
  const std::uint64_t nummer = zustand->gestartet.fetch_add(1, std::memory_order_seq_cst) + 1;
  try {
    std::thread(wache, app, portal, zustand, nummer, zeiten).detach();
  } catch (const std::system_error&) {
    // No thread to be had: this navigation goes unwatched. Its number still
    // supersedes the older watches, so none of them switches the window.
  }
}

}  // namespace zeltir
