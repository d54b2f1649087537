#include "lib/rueckkehr.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "lib/fenster.hpp"
#include "regeln/offline.hpp"

namespace zeltir {

// The watch of one offline page, on the main loop, from the moment the page
// began to show, with `gestartet` portal navigations started by then. It
// either waits (`wartet_`) or checks (`pruefung_`). Where it ends, it ends
// itself through its owner, as the last thing that step does.
class Rueckkehrwache {
 public:
  Rueckkehrwache(shell::AppHandle app, regeln::Portal portal, std::shared_ptr<const Ladezustand> ladezustand,
                 Rueckkehrzustand& zustand, Rueckkehrzeiten zeiten)
      : app_(std::move(app)),
        portal_(std::move(portal)),
        offline_(regeln::offline_adresse(portal_)),
        ladezustand_(std::move(ladezustand)),
        zustand_(zustand),
        zeiten_(std::move(zeiten)),
        gestartet_(ladezustand_->gestartet.load()) {
    abwarten();
  }

  // The page has loaded: from now on it can hear when the next check comes.
  void seite_geladen() {
    geladen_ = true;
    if (wartet_) ansagen();
  }

  void netz_geaendert() {
    if (pruefung_) {
      nochmal_ = true;
      return;
    }
    pruefen();
  }

 private:
  using Uhr = std::chrono::steady_clock;

  // Tells the page once per wait when the next check comes, as soon as the
  // page has loaded and can hear it; one timer until then.
  void abwarten() {
    const auto& wartezeiten = zeiten_.wartezeiten;
    const auto wartezeit = wartezeiten[std::min(zustand_.stufe, wartezeiten.size() - 1)];
    faellig_ = Uhr::now() + wartezeit;
    angesagt_ = false;
    wartet_ = app_->after(wartezeit, [this] { pruefen(); });
    if (geladen_) ansagen();
  }

  // False once a portal navigation started (the retry) or the window shows
  // something else; another page that began to show has ended this watch.
  bool noch_gezeigt() const {
    if (ladezustand_->gestartet.load() != gestartet_) return false;
    const shell::WebViewWindow* fenster = app_->window(kFensterLabel);
    return fenster != nullptr && fenster->current_address() == offline_;
  }

  // The offline page's status line: the seconds until the next check. The
  // page hears nothing of the check itself: most take a moment, and each
  // word to it would repaint the window.
  void ansagen() {
    if (angesagt_) return;
    if (!noch_gezeigt()) return beenden();
    angesagt_ = true;
    const auto sekunden = std::chrono::ceil<std::chrono::seconds>(faellig_ - Uhr::now()).count();
    (void)app_->window(kFensterLabel)
        ->run_script("window.naechsterVersuch && naechsterVersuch(" + std::to_string(sekunden) + ")");
  }

  // Each check moves on to the next wait.
  void pruefen() {
    wartet_.reset();
    if (!noch_gezeigt()) return beenden();
    if (zustand_.stufe + 1 < zeiten_.wartezeiten.size()) ++zustand_.stufe;
    pruefung_ = app_->check_reachable(portal_.start_url(), zeiten_.verbindung,
                                      [this](bool erreichbar) { geprueft(erreichbar); });
  }

  void geprueft(bool erreichbar) {
    pruefung_.reset();
    if (!noch_gezeigt()) return beenden();
    if (erreichbar) {
      // Where the page's retry leads: the offline address's "ziel".
      (void)app_->window(kFensterLabel)->navigate(portal_.start_url());
      return beenden();
    }
    if (std::exchange(nochmal_, false)) return pruefen();
    abwarten();
  }

  // Destroys this watch, and with it its timer or check.
  void beenden() { zustand_.wache.reset(); }

  shell::AppHandle app_;
  regeln::Portal portal_;
  url::Url offline_;
  std::shared_ptr<const Ladezustand> ladezustand_;
  Rueckkehrzustand& zustand_;  // the owner
  Rueckkehrzeiten zeiten_;
  std::uint64_t gestartet_;
  bool geladen_ = false;
  bool angesagt_ = false;  // in this wait
  bool nochmal_ = false;   // a network change came during the check
  Uhr::time_point faellig_;
  std::unique_ptr<shell::Pending> wartet_;
  std::unique_ptr<shell::Pending> pruefung_;
};

Rueckkehrzustand::Rueckkehrzustand() = default;
Rueckkehrzustand::~Rueckkehrzustand() = default;

void Rueckkehrzustand::netz_meldet_aenderung() {
  if (wache) wache->netz_geaendert();
}

std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> mit_rueckkehr(
    shell::AppHandle app, regeln::Portal portal, std::shared_ptr<const Ladezustand> ladezustand,
    std::shared_ptr<Rueckkehrzustand> zustand, Rueckkehrzeiten zeiten,
    std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> weiter) {
  const url::Url offline = regeln::offline_adresse(portal);
  return [=](shell::WebViewWindow& fenster, const url::Url& adresse, shell::PageLoad ereignis) {
    if (ereignis == shell::PageLoad::Started) {
      zustand->wache.reset();
      if (adresse == offline) zustand->wache = std::make_unique<Rueckkehrwache>(app, portal, ladezustand, *zustand, zeiten);
    } else if (ereignis == shell::PageLoad::Finished && adresse == offline) {
      if (zustand->wache) zustand->wache->seite_geladen();
    } else if (ereignis == shell::PageLoad::Finished && portal.ist(adresse)) {
      zustand->stufe = 0;
    }
    if (weiter) weiter(fenster, adresse, ereignis);
  };
}

}  // namespace zeltir
