// The navigation boundary of the portal window: the navigation guard, the
// new-window hook, and handing a URL to the system's opener.
#pragma once

#include <functional>
#include <memory>

#include "lib/ladewache.hpp"
#include "lib/ladezustand.hpp"
#include "lib/oeffnerfreigabe.hpp"
#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/window.hpp"
#include "url/url.hpp"

namespace zeltir {

// Asked before every navigation. Keeps portal and embedded pages in the
// window and drops refused addresses; web, mail and telephone addresses leave
// (shell::NavigationResponse::Leave): the shell keeps them out of the window,
// frames included, and tells hinaus_haken of the window's own. Every allowed
// navigation to a portal URL starts a load watchdog with `zeiten`.
std::function<shell::NavigationResponse(const url::Url&)> navigations_waechter(
    shell::AppHandle app, regeln::Portal portal, std::shared_ptr<Ladezustand> zustand, Wachzeiten zeiten = {});

// Told when a navigation of the window itself left for an outside address:
// hands it to the system, if `freigabe` lets the page start the opener now.
std::function<void(const url::Url&)> hinaus_haken(shell::AppHandle app, std::shared_ptr<Oeffnerfreigabe> freigabe);

// Asked when a page wants a new window: an internal target is loaded into the
// window "main" instead, an outside one goes to the system as far as
// `freigabe` allows. The shell denies the new window in every case.
std::function<void(const url::Url&)> neues_fenster_haken(shell::AppHandle app, regeln::Portal portal,
                                                        std::shared_ptr<Oeffnerfreigabe> freigabe);

// The user's clicks and key presses in the page, told to `freigabe`.
std::function<void()> nutzeraktion_haken(std::shared_ptr<Oeffnerfreigabe> freigabe);

// The page-load hook `weiter`, with `freigabe` told first of every page that
// begins to show.
std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> mit_seitenfreigabe(
    std::shared_ptr<Oeffnerfreigabe> freigabe,
    std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> weiter);

// Hands `u` to the system's opener and waits for it, unless the built-in
// portal's rules refuse it. The page that asked is told nothing; where the
// system has no program for the address or cannot start it, a notice tells
// the user (oeffnerhinweis.hpp).
void extern_oeffnen(shell::Application& app, const url::Url& u);

}  // namespace zeltir
