// The load watchdog: one detached thread per watched portal navigation, which
// switches the window to the offline page when no portal page finished in time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "lib/ladezustand.hpp"
#include "regeln/portal.hpp"
#include "shell/application.hpp"

namespace zeltir {

// The watchdog's times. The defaults are the product's; tests run the same
// code with shorter ones.
struct Wachzeiten {
  std::chrono::milliseconds verbindung{5000};           // per resolved address
  std::chrono::milliseconds grenze_erreichbar{40000};   // reachable, no portal page shown
  std::chrono::milliseconds grenze_unerreichbar{6000};  // no connection accepted
  std::chrono::milliseconds pruefabstand{200};          // between checks while waiting
  int fenstersuchen = 30;                               // window look-ups after the deadline
  std::chrono::milliseconds suchabstand{100};           // after each miss
};

// Takes the next watch number and starts its watchdog on a detached thread;
// returns at once. Called by the navigation guard on the main thread, for
// allowed navigations to portal URLs only.
void ladung_ueberwachen(const shell::AppHandle& app, const regeln::Portal& portal,
                        const std::shared_ptr<Ladezustand>& zustand);
void ladung_ueberwachen(const shell::AppHandle& app, const regeln::Portal& portal,
                        const std::shared_ptr<Ladezustand>& zustand, const Wachzeiten& zeiten);

// One check of the waiting loop for watch `nummer`, from a clock reading and
// the state read after it.
enum class Wachschritt {
  Ende,        // settled or superseded: the watch ends quietly
  Warten,      // before the deadline: sleep, then check again
  Umschalten,  // deadline passed: switch the window to the offline page
  Ruhen,       // the user is asked: the watch ends, and the answer starts the next
};
Wachschritt pruefe(std::uint64_t nummer, std::uint64_t gestartet, std::uint64_t geladen, bool nutzer_gefragt,
                   std::chrono::steady_clock::time_point jetzt, std::chrono::steady_clock::time_point frist);

// The window's hook for its page's dialogs: while one is open the watch of
// the load under way waits for the user (a sign-in the portal or a proxy asks
// for must not give way to the offline page), and once the last one closes
// that load is watched afresh, with the full limit. Main thread only.
std::function<void(shell::WebViewWindow&, bool offen)> seitendialog_haken(const shell::AppHandle& app,
                                                                          const regeln::Portal& portal,
                                                                          std::shared_ptr<Ladezustand> zustand,
                                                                          const Wachzeiten& zeiten = {});

}  // namespace zeltir
