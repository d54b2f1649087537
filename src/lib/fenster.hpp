// The portal window: its description and the wiring of its hooks (navigation,
// leaving, new windows, user actions, page loads, page ends, downloads).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/ladewache.hpp"
#include "lib/ladezustand.hpp"
#include "lib/rueckkehr.hpp"
#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/result.hpp"

namespace zeltir {

// Every part of the application finds the one window by this label.
inline constexpr std::string_view kFensterLabel = "main";

// The web view's user agent: an ordinary Safari identification followed by the
// application's own product token.
std::string browserkennung();

// The times of the window's watches: the load watchdog's and the offline
// page's return. The defaults are the product's; the window tests run with
// shorter ones.
struct Fensterzeiten {
  Wachzeiten wache;
  Rueckkehrzeiten rueckkehr;
};

// Builds the window "main" showing the portal's start address, with hooks that
// each hold their own copy of `portal` and share `zustand`, the window's load
// state (a caller that keeps it can watch the window's loads); its watches run
// with `zeiten`. Keeps no reference to the window. Returns the shell's error
// unchanged when the window cannot be built.
shell::Status fenster_bauen(const shell::AppHandle& app, const regeln::Portal& portal,
                            std::shared_ptr<Ladezustand> zustand, const Fensterzeiten& zeiten = {});

}  // namespace zeltir
