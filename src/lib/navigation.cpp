#include "lib/navigation.hpp"

#include <cassert>
#include <chrono>
#include <utility>

#include "lib/fenster.hpp"
#include "lib/ladewache.hpp"
#include "lib/oeffnerhinweis.hpp"
#include "regeln/entscheidung.hpp"

namespace zeltir {

using regeln::Entscheidung;
using Uhr = std::chrono::steady_clock;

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
        return shell::NavigationResponse::Cancel;
    }
    assert(false && "entscheide gives one of its three decisions");
    return shell::NavigationResponse::Cancel;
  };
}

std::function<void(const url::Url&)> hinaus_haken(shell::AppHandle app, std::shared_ptr<Oeffnerfreigabe> freigabe) {
  return [app = std::move(app), freigabe = std::move(freigabe)](const url::Url& ziel) {
    if (freigabe->oeffnen(Uhr::now())) extern_oeffnen(*app, ziel);
  };
}

std::function<void(const url::Url&)> neues_fenster_haken(shell::AppHandle app, regeln::Portal portal,
                                                        std::shared_ptr<Oeffnerfreigabe> freigabe) {
  return [app = std::move(app), portal = std::move(portal), freigabe = std::move(freigabe)](const url::Url& ziel) {
    switch (regeln::entscheide(ziel, portal)) {
      case Entscheidung::Intern:
        // The load passes the navigation guard there, which starts its watch.
        // The page that asked is not told of a refused load, so it is dropped.
        if (auto* fenster = app->window(kFensterLabel)) (void)fenster->navigate(ziel);
        return;
      case Entscheidung::Extern:
        if (freigabe->oeffnen(Uhr::now())) extern_oeffnen(*app, ziel);
        return;
      case Entscheidung::Verweigert:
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
  if (regeln::entscheide(u, regeln::Portal::standard()) == Entscheidung::Verweigert) return;
  // The page that asked is not told; the user is, when the system cannot.
  if (auto hinweis = adresshinweis(app.open_address(u), u)) hinweis_zeigen(app, std::move(*hinweis));
}

}  // namespace zeltir
