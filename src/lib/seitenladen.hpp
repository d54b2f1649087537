// The page-load hook of the portal window.
#pragma once

#include <functional>
#include <memory>

#include "lib/ladezustand.hpp"
#include "regeln/portal.hpp"
#include "shell/window.hpp"
#include "url/url.hpp"

namespace zeltir {

// A finished portal page settles every watch started so far. So does a portal
// load that failed, which sends the window to the offline page at once (with
// the certificate as its reason when that was refused).
std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> seitenlade_haken(
    regeln::Portal portal, std::shared_ptr<Ladezustand> zustand);

}  // namespace zeltir
