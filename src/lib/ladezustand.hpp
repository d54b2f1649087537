// The portal window's load state and the load watchdog.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/window.hpp"
#include "url/url.hpp"

namespace zeltir {

// Shared by the navigation guard, the page-load hook and every live watchdog.
// A watch with number n is settled when geladen >= n, superseded when gestartet != n.
struct Ladezustand {
  std::atomic<std::uint64_t> gestartet{0};
  std::atomic<std::uint64_t> geladen{0};
};

// Takes the next watch number and starts its watchdog on a detached thread;
// returns at once. Called by the navigation guard on the main thread, for
// allowed navigations to portal URLs only.
void ladung_ueberwachen(const shell::AppHandle& app, const regeln::Portal& portal,
                        const std::shared_ptr<Ladezustand>& zustand);

// The page-load hook: a finished portal page settles every watch started so far.
std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> seitenlade_hook(
    regeln::Portal portal, std::shared_ptr<Ladezustand> zustand);

}  // namespace zeltir
