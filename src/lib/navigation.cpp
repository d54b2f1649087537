#include "lib/navigation.hpp"

#include <cassert>
#include <chrono>
#include <utility>

#include "lib/fenster.hpp"
#include "lib/ladewache.hpp"
#include "lib/oeffnerhinweis.hpp"
#include "regeln/entscheidung.hpp"
#include "shell/log.hpp"

namespace zeltir {

using regeln::Entscheidung;
using Uhr = std::chrono::steady_clock;

namespace {

// Starts the opener for `ziel` if the page may start it now.
void oeffnen_wenn_frei(shell::Application& app, Oeffnerfreigabe& freigabe, const url::Url& ziel) {
  if (freigabe.oeffnen(Uhr::now())) {
    extern_oeffnen(app, ziel);
  } else {
    shell::log_debug("opener held back, no user action since its last start: " + shell::address_for_log(ziel));
  }
}

}  // namespace

std::function<shell::NavigationResponse(const url::Url&)> navigations_waechter(
    shell::AppHandle app, regeln::Portal portal, std::shared_ptr<Ladezustand> zustand, Wachzeiten zeiten) {
  return [app = std::move(app), portal = std::move(portal), zustand = std::move(zustand), zeiten](const url::Url& ziel) {
    switch (regeln::entscheide(ziel, portal)) {
      case Entscheidung::Intern:
        // Embedded pages, about:blank and the portal's blob URLs load without a watch.
        if (portal.ist(ziel)) ladung_ueberwachen(app, portal, zustand, zeiten);
        return shell::NavigationResponse::Allow;
      case Entscheidung::Extern:
        // Not opened here: this may be a frame, which never starts the opener.
        return shell::NavigationResponse::Leave;
      case Entscheidung::Verweigert:
        shell::log_debug("navigation refused: " + shell::address_for_log(ziel));
        return shell::NavigationResponse::Cancel;
    }
    assert(false && "entscheide gives one of its three decisions");
    return shell::NavigationResponse::Cancel;
  };
}

std::function<void(const url::Url&)> hinaus_haken(shell::AppHandle app, std::shared_ptr<Oeffnerfreigabe> freigabe) {
  return [app = std::move(app), freigabe = std::move(freigabe)](const url::Url& ziel) {
    oeffnen_wenn_frei(*app, *freigabe, ziel);
  };
}

std::function<void(const url::Url&)> neues_fenster_haken(shell::AppHandle app, regeln::Portal portal,
                                                        std::shared_ptr<Oeffnerfreigabe> freigabe) {
  return [app = std::move(app), portal = std::move(portal), freigabe = std::move(freigabe)](const url::Url& ziel) {
    switch (regeln::entscheide(ziel, portal)) {
      case Entscheidung::Intern:
        // The load passes the navigation guard there, which starts its watch.
        // The page that asked is not told of a failed load, only the log.
        if (auto* fenster = app->window(kFensterLabel)) {
          shell::log_failure("a new window's page was not loaded", fenster->navigate(ziel));
        }
        return;
      case Entscheidung::Extern:
        oeffnen_wenn_frei(*app, *freigabe, ziel);
        return;
      case Entscheidung::Verweigert:
        shell::log_debug("new window refused: " + shell::address_for_log(ziel));
        return;
    }
    assert(false && "entscheide gives one of its three decisions");
  };
}

std::function<void()> nutzeraktion_haken(std::shared_ptr<Oeffnerfreigabe> freigabe) {
  return [freigabe = std::move(freigabe)] { freigabe->nutzeraktion(Uhr::now()); };
}

std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> mit_seitenfreigabe(
    std::shared_ptr<Oeffnerfreigabe> freigabe,
    std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> weiter) {
  return [freigabe = std::move(freigabe), weiter = std::move(weiter)](
             shell::WebViewWindow& fenster, const url::Url& adresse, shell::PageLoad ereignis) {
    if (ereignis == shell::PageLoad::Started) freigabe->seite_geladen();
    if (weiter) weiter(fenster, adresse, ereignis);
  };
}

void extern_oeffnen(shell::Application& app, const url::Url& u) {
  // A fresh built-in portal, not a window's copy: what may leave does not
  // depend on who asks.
  if (regeln::entscheide(u, regeln::Portal::standard()) == Entscheidung::Verweigert) {
    shell::log_debug("opener refused: " + shell::address_for_log(u));
    return;
  }
  // The page that asked is not told; the user is, when the system cannot.
  const shell::OpenOutcome ausgang = app.open_address(u);
  if (ausgang != shell::OpenOutcome::Opened) {
    shell::log_warning((ausgang == shell::OpenOutcome::NoProgram ? "no program opens " : "the system did not open ") +
                       shell::address_for_log(u));
  }
  if (auto hinweis = adresshinweis(ausgang, u)) hinweis_zeigen(app, std::move(*hinweis));
}

}  // namespace zeltir
