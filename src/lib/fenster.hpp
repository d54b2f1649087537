// The portal window: its description and the wiring of its four hooks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/ladezustand.hpp"
#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/result.hpp"

namespace zeltir {

// Every part of the application finds the one window by this label.
inline constexpr std::string_view kFensterLabel = "main";

// The web view's user agent: an ordinary Safari identification followed by the
// application's own product token.
std::string browserkennung();

// Builds the window "main" showing the portal's start address, with hooks that
// each hold their own copy of `portal` and share `zustand`, the window's load
// state (a caller that keeps it can watch the window's loads). Keeps no
// reference to the window. Returns the shell's error unchanged when the
// window cannot be built.
shell::Status fenster_bauen(const shell::AppHandle& app, const regeln::Portal& portal,
                            std::shared_ptr<Ladezustand> zustand);

}  // namespace zeltir
