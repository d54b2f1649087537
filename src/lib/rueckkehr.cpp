#include "lib/rueckkehr.hpp"

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "lib/abfrage.hpp"
#include "lib/erreichbarkeit.hpp"
#include "lib/fenster.hpp"
#include "regeln/offline.hpp"

namespace zeltir {
namespace {

using Uhr = std::chrono::steady_clock;

// One watch, on its own detached thread, for the offline page that began to
// show as page number `seite`, with `gestartet` portal navigations started by then.
class Rueckkehrwache {
 public:
  Rueckkehrwache(shell::AppHandle app, regeln::Portal portal, std::shared_ptr<const Ladezustand> ladezustand,
                 std::shared_ptr<Rueckkehrzustand> zustand, Rueckkehrzeiten zeiten, std::uint64_t seite)
      : app_(std::move(app)),
        portal_(std::move(portal)),
        offline_(regeln::offline_adresse(portal_)),
        ladezustand_(std::move(ladezustand)),
        zustand_(std::move(zustand)),
        zeiten_(std::move(zeiten)),
        seite_(seite),
        gestartet_(ladezustand_->gestartet.load()) {}

  void operator()() {
    while (abwarten() && noch_gezeigt()) {
      if (portal_erreichbar(*app_, portal_, zeiten_.verbindung)) {
        zurueckkehren();
        return;
      }
    }
  }

 private:
  // Another page began to show, or a portal navigation started (the retry).
  bool abgeloest() const { return zustand_->seite != seite_ || ladezustand_->gestartet.load() != gestartet_; }

  // Tells the page once when the next check comes, as soon as the page has
  // loaded and can hear it, and sleeps until then; false when the watch is
  // over (also when the window no longer shows its page, or the main loop
  // has ended). Each check moves on to the next wait.
  bool abwarten() {
    const auto& wartezeiten = zeiten_.wartezeiten;
    std::unique_lock sperre(zustand_->mutex);
    const auto pruefung = Uhr::now() + wartezeiten[std::min(zustand_->stufe, wartezeiten.size() - 1)];
    bool angesagt = false;
    const auto hoerbereit = [&] { return !angesagt && zustand_->geladen == seite_; };
    for (;;) {
      if (abgeloest()) return false;
      if (zustand_->netz_geaendert || Uhr::now() >= pruefung) break;
      if (hoerbereit()) {
        sperre.unlock();
        if (!ansagen(std::chrono::ceil<std::chrono::seconds>(pruefung - Uhr::now()).count())) return false;
        sperre.lock();
        angesagt = true;
        continue;
      }
      zustand_->geweckt.wait_until(sperre, pruefung,
                                   [&] { return abgeloest() || zustand_->netz_geaendert || hoerbereit(); });
    }
    zustand_->netz_geaendert = false;
    if (zustand_->stufe + 1 < wartezeiten.size()) ++zustand_->stufe;
    return true;
  }

  // Asks the main loop whether the window still shows this watch's offline
  // page, and if so does `was` with it in the same turn; false if not, or
  // when the loop did not answer.
  template <class Was>
  bool im_fenster(Was was) {
    return abfragen<bool>(*app_, [this, was](shell::Application& a) {
      shell::WebViewWindow* fenster = a.window(kFensterLabel);
      {
        std::lock_guard sperre(zustand_->mutex);
        if (fenster == nullptr || abgeloest() || fenster->current_address() != offline_) return false;
      }
      was(*fenster);
      return true;
    });
  }

  // Whether the window still shows this watch's offline page. The page hears
  // nothing of the check itself: most take a moment, and each word to it
  // would repaint the window.
  bool noch_gezeigt() {
    return im_fenster([](shell::WebViewWindow&) {});
  }

  // The offline page's status line: the seconds until the next check.
  bool ansagen(long sekunden) {
    const std::string skript = "window.naechsterVersuch && naechsterVersuch(" + std::to_string(sekunden) + ")";
    return im_fenster([&skript](shell::WebViewWindow& fenster) { (void)fenster.run_script(skript); });
  }

  // Where the page's retry leads: the offline address's "ziel".
  void zurueckkehren() {
    (void)im_fenster([this](shell::WebViewWindow& fenster) { (void)fenster.navigate(portal_.start_url()); });
  }

  shell::AppHandle app_;
  regeln::Portal portal_;
  url::Url offline_;
  std::shared_ptr<const Ladezustand> ladezustand_;
  std::shared_ptr<Rueckkehrzustand> zustand_;
  Rueckkehrzeiten zeiten_;
  std::uint64_t seite_;
  std::uint64_t gestartet_;
};

}  // namespace

void Rueckkehrzustand::netz_meldet_aenderung() {
  {
    std::lock_guard sperre(mutex);
    netz_geaendert = true;
  }
  geweckt.notify_all();
}

std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> mit_rueckkehr(
    shell::AppHandle app, regeln::Portal portal, std::shared_ptr<const Ladezustand> ladezustand,
    std::shared_ptr<Rueckkehrzustand> zustand, Rueckkehrzeiten zeiten,
    std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> weiter) {
  const url::Url offline = regeln::offline_adresse(portal);
  return [=](shell::WebViewWindow& fenster, const url::Url& adresse, shell::PageLoad ereignis) {
    if (ereignis == shell::PageLoad::Started) {
      std::uint64_t seite = 0;
      {
        std::lock_guard sperre(zustand->mutex);
        seite = ++zustand->seite;
        // A change reported before this page showed is no news to its watch.
        zustand->netz_geaendert = false;
      }
      zustand->geweckt.notify_all();
      if (adresse == offline) {
        try {
          std::thread(Rueckkehrwache(app, portal, ladezustand, zustand, zeiten, seite)).detach();
        } catch (const std::system_error&) {
          // No thread to be had: this offline page waits for its retry.
        }
      }
    } else if (ereignis == shell::PageLoad::Finished && adresse == offline) {
      {
        std::lock_guard sperre(zustand->mutex);
        zustand->geladen = zustand->seite;
      }
      zustand->geweckt.notify_all();
    } else if (ereignis == shell::PageLoad::Finished && portal.ist(adresse)) {
      std::lock_guard sperre(zustand->mutex);
      zustand->stufe = 0;
    }
    if (weiter) weiter(fenster, adresse, ereignis);
  };
}

}  // namespace zeltir
