// When the page of the portal window ends: it crashed, ran out of memory, or
// the user ended it because it did not respond.
#pragma once

#include <functional>
#include <memory>

#include "lib/ladezustand.hpp"
#include "shell/window.hpp"

namespace zeltir {

// The window explains the end itself and loads the page again when the user
// asks; the watches end, so that none of them replaces that explanation
// later with the offline page. Nothing loads again by itself: a page that
// crashes at once cannot keep the window in a loop.
std::function<void(shell::WebViewWindow&, shell::PageEnd)> seitenende_haken(std::shared_ptr<Ladezustand> zustand);

}  // namespace zeltir
