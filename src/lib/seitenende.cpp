#include "lib/seitenende.hpp"

#include <cassert>
#include <string>
#include <utility>

#include "regeln/offline.hpp"
#include "shell/log.hpp"

namespace zeltir {

namespace {

regeln::Ausfallgrund grund_von(shell::PageEnd ende) {
  switch (ende) {
    case shell::PageEnd::Crashed: return regeln::Ausfallgrund::Absturz;
    case shell::PageEnd::MemoryLimit: return regeln::Ausfallgrund::Speicher;
    case shell::PageEnd::EndedByUser: return regeln::Ausfallgrund::Beendet;
  }
  assert(false && "every end has its case");
  return regeln::Ausfallgrund::Absturz;
}

const char* wort_fuer(shell::PageEnd ende) {
  switch (ende) {
    case shell::PageEnd::Crashed: return "it crashed or was killed";
    case shell::PageEnd::MemoryLimit: return "it used more memory than it may";
    case shell::PageEnd::EndedByUser: return "it did not respond and the user ended it";
  }
  assert(false && "every end has its case");
  return "";
}

url::Url rueckkehr(const regeln::Portal& portal, const std::optional<url::Url>& gezeigt) {
  if (!gezeigt) return portal.start_url();
  if (portal.ist(*gezeigt)) return *gezeigt;
  return regeln::offline_ziel(portal, *gezeigt).value_or(portal.start_url());
}

}  // namespace

std::function<void(shell::WebViewWindow&, shell::PageEnd)> seitenende_haken(regeln::Portal portal,
                                                                          std::shared_ptr<Ladezustand> zustand) {
  return [portal = std::move(portal), zustand = std::move(zustand)](shell::WebViewWindow& fenster,
                                                                   shell::PageEnd ende) {
    shell::log_warning(std::string("the page's web process ended: ") + wort_fuer(ende));
    alle_wachen_beenden(*zustand);
    const url::Url ziel = rueckkehr(portal, fenster.current_address());
    shell::log_failure("the explanation of the ended page was not shown",
                       fenster.navigate(regeln::offline_adresse(grund_von(ende), ziel)));
  };
}

}  // namespace zeltir
