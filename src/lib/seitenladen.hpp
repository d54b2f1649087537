// The page-load hook of the portal window.
#pragma once

#include <functional>
#include <memory>

#include "lib/ladezustand.hpp"
#include "regeln/portal.hpp"
#include "shell/window.hpp"
#include "url/url.hpp"

namespace zeltir {

// A finished portal page settles every watch started so far.
std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> seitenlade_hook(
    regeln::Portal portal, std::shared_ptr<Ladezustand> zustand);

}  // namespace zeltir
