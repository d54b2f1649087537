// The navigation boundary of the portal window: the navigation guard, the
// new-window hook, and handing a URL to the system's opener.
#pragma once

#include <functional>
#include <memory>

#include "lib/ladezustand.hpp"
#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/window.hpp"
#include "url/url.hpp"

namespace zeltir {

// Asked before every navigation. Keeps portal and embedded pages in the
// window, hands web, mail and telephone addresses to the system, drops the
// rest; every allowed navigation to a portal URL starts a load watchdog.
std::function<shell::NavigationResponse(const url::Url&)> navigations_waechter(
    shell::AppHandle app, regeln::Portal portal, std::shared_ptr<Ladezustand> zustand);

// Asked when a page wants a new window: an internal target is loaded into the
// window "main" instead. The shell denies the new window in every case.
std::function<void(const url::Url&)> neues_fenster_hook(shell::AppHandle app, regeln::Portal portal);

// Hands `u` to the system's opener and waits for it, unless the built-in
// portal's rules refuse it. Reports nothing; every failure is dropped.
void extern_oeffnen(shell::Application& app, const url::Url& u);

}  // namespace zeltir
