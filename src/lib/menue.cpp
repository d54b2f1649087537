#include "lib/menue.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/beschriftungen.hpp"
#include "lib/fenster.hpp"
#include "regeln/offline.hpp"
#include "shell/log.hpp"

namespace zeltir {

namespace {

constexpr std::string_view kNeuLaden = "neu-laden";
constexpr std::string_view kOhneCacheNeuLaden = "ohne-cache-neu-laden";
constexpr std::string_view kStartseite = "startseite";

using shell::StandardItem;

// Creates entries through the factory in the order asked, gathering them into
// menus. After the first error it asks the factory for nothing more.
class MenueBau {
 public:
  explicit MenueBau(shell::MenuFactory& fabrik) : fabrik_(fabrik) {}

  void eigen(std::string_view id, std::string label, std::string kuerzel, std::vector<std::string> weitere = {}) {
    if (!fehler_) nimm(fabrik_.own_item(std::string(id), std::move(label), std::move(kuerzel), std::move(weitere)));
  }
  void standard(StandardItem art, std::string label) {
    if (!fehler_) nimm(fabrik_.standard_item(art, std::move(label)));
  }
  void trenner() {
    if (!fehler_) nimm(fabrik_.separator());
  }

  // Makes the menu of the entries gathered since the last one; returns its
  // place among the menus made so far.
  std::size_t menue(std::string titel) {
    if (!fehler_) {
      auto ergebnis = fabrik_.submenu(std::move(titel), std::exchange(eintraege_, {}));
      if (ergebnis) {
        menues_.push_back(std::move(ergebnis.value()));
      } else {
        fehler_ = ergebnis.error();
      }
    }
    return menues_.size() - 1;
  }

  // The bar of the menus at these places, left to right; or the first error.
  shell::Result<shell::MenuBar> leiste(const std::vector<std::size_t>& plaetze) {
    if (fehler_) return *fehler_;
    std::vector<shell::MenuEntry> menues;
    for (std::size_t platz : plaetze) menues.push_back(std::move(menues_.at(platz)));
    return fabrik_.bar(std::move(menues));
  }

 private:
  void nimm(shell::Result<shell::MenuEntry> ergebnis) {
    if (ergebnis) {
      eintraege_.push_back(std::move(ergebnis.value()));
    } else {
      fehler_ = ergebnis.error();
    }
  }

  shell::MenuFactory& fabrik_;
  std::optional<shell::Error> fehler_;
  std::vector<shell::MenuEntry> eintraege_;
  std::vector<shell::MenuEntry> menues_;
};

void neu_laden(shell::Application& app, const regeln::Portal& portal, shell::ReloadCache cache) {
  auto* fenster = app.window(kFensterLabel);
  if (!fenster) return;
  const auto adresse = fenster->current_address();
  // A menu command has no one to report to but the log.
  if (adresse && portal.ist(*adresse)) {
    // Path and query stay as they are; the shell also reloads a page whose
    // process crashed or hangs, which the page's own script could not.
    shell::log_failure("the page was not reloaded", fenster->reload(cache));
    return;
  }
  // The offline page leads where its own button leads: after a crash, to the
  // page that ended.
  if (adresse) {
    if (auto ziel = regeln::offline_ziel(portal, *adresse)) {
      shell::log_failure("the offline page's address was not loaded", fenster->navigate(*ziel));
      return;
    }
  }
  // The start page or no address at all: back to the portal.
  zur_startseite(app, portal);
}

}  // namespace

shell::Result<shell::MenuBar> menue(shell::MenuFactory& fabrik) {
  MenueBau bau(fabrik);

  // Hiding the application has no counterpart here beside minimising, which
  // "Fenster" offers.
  bau.standard(StandardItem::About, "Über ZELTIR HUB");
  bau.trenner();
  bau.standard(StandardItem::Print, "Drucken …");
  bau.trenner();
  bau.standard(StandardItem::Quit, "ZELTIR HUB beenden");
  const auto programm = bau.menue("ZELTIR HUB");

  bau.standard(StandardItem::Undo, "Rückgängig");
  bau.standard(StandardItem::Redo, "Wiederholen");
  bau.trenner();
  bau.standard(StandardItem::Cut, std::string(kAusschneiden));
  bau.standard(StandardItem::Copy, std::string(kKopieren));
  bau.standard(StandardItem::Paste, std::string(kEinfuegen));
  bau.standard(StandardItem::SelectAll, std::string(kAllesAuswaehlen));
  bau.trenner();
  bau.standard(StandardItem::Find, "Suchen …");
  const auto bearbeiten = bau.menue("Bearbeiten");

  bau.standard(StandardItem::Back, std::string(kZurueck));
  bau.standard(StandardItem::Forward, std::string(kVorwaerts));
  bau.trenner();
  // F5 as well: the reload key of every browser on this platform.
  bau.eigen(kNeuLaden, std::string(kSeiteNeuLaden), "CmdOrCtrl+R", {"F5"});
  // The keys browsers give a reload past the cache; shown, so they can be found.
  bau.eigen(kOhneCacheNeuLaden, "Ohne Cache neu laden", "CmdOrCtrl+Shift+R", {"Shift+F5"});
  bau.standard(StandardItem::StopLoading, "Laden abbrechen");
  // On while a download runs: it cancels the one the indicator names first,
  // in its top row, the oldest; each row has its own button besides.
  bau.standard(StandardItem::CancelDownload, "Download abbrechen");
  bau.eigen(kStartseite, "Zur Startseite", "CmdOrCtrl+Shift+H", {"Alt+Home"});
  bau.trenner();
  bau.standard(StandardItem::ZoomIn, "Vergrößern");
  bau.standard(StandardItem::ZoomOut, "Verkleinern");
  // The window adds the current level to the label.
  bau.standard(StandardItem::ZoomReset, std::string(kOriginalgroesse));
  const auto ansicht = bau.menue("Ansicht");

  bau.standard(StandardItem::Minimize, "Minimieren");
  bau.standard(StandardItem::Fullscreen, "Vollbild");
  bau.standard(StandardItem::CloseWindow, "Fenster schließen");
  const auto fenster = bau.menue("Fenster");

  return bau.leiste({programm, bearbeiten, ansicht, fenster});
}

void menue_befehl(shell::Application& app, const regeln::Portal& portal, const shell::MenuEvent& ereignis) {
  if (ereignis.id == kNeuLaden) {
    neu_laden(app, portal, shell::ReloadCache::Use);
  } else if (ereignis.id == kOhneCacheNeuLaden) {
    neu_laden(app, portal, shell::ReloadCache::Bypass);
  } else if (ereignis.id == kStartseite) {
    zur_startseite(app, portal);
  }
}

void zur_startseite(shell::Application& app, const regeln::Portal& portal) {
  // A menu command has no one to report to but the log.
  if (auto* fenster = app.window(kFensterLabel)) {
    shell::log_failure("the start page was not loaded", fenster->navigate(portal.start_url()));
  }
}

}  // namespace zeltir
