// When the page of the portal window ends: it crashed, ran out of memory, or
// the user ended it because it did not respond.
#pragma once

#include <functional>
#include <memory>

#include "lib/ladezustand.hpp"
#include "regeln/portal.hpp"
#include "shell/window.hpp"

namespace zeltir {

// The window shows the offline page with the end as its reason, leading back
// to the page the user was on (a portal page; else where the offline page
// shown led back to; else the start address). The watches end, so that none
// of them replaces that explanation later. Nothing loads again by itself: a
// page that crashes at once cannot keep the window in a loop.
std::function<void(shell::WebViewWindow&, shell::PageEnd)> seitenende_hook(regeln::Portal portal,
                                                                          std::shared_ptr<Ladezustand> zustand);

}  // namespace zeltir
