#include "lib/seitenladen.hpp"

#include <utility>

#include "regeln/offline.hpp"
#include "shell/log.hpp"

namespace zeltir {

namespace {

regeln::Ausfallgrund grund_von(shell::PageLoad fehlschlag) {
  return fehlschlag == shell::PageLoad::CertificateRejected ? regeln::Ausfallgrund::Zertifikat
                                                            : regeln::Ausfallgrund::Verbindung;
}

}  // namespace

std::function<void(shell::WebViewWindow&, const url::Url&, shell::PageLoad)> seitenlade_haken(
    regeln::Portal portal, std::shared_ptr<Ladezustand> zustand) {
  return [portal = std::move(portal), zustand = std::move(zustand)](
             shell::WebViewWindow& fenster, const url::Url& adresse, shell::PageLoad ereignis) {
    if (!portal.ist(adresse)) return;
    switch (ereignis) {
      case shell::PageLoad::Started:
        return;
      case shell::PageLoad::Finished:
        alle_wachen_beenden(*zustand);
        return;
      case shell::PageLoad::Failed:
      case shell::PageLoad::CertificateRejected:
        // The offline page comes at once, not at a watch's deadline; the
        // watches end, so that none of them replaces it (and its reason) later.
        alle_wachen_beenden(*zustand);
        shell::log_failure("the offline page for a failed load was not shown",
                           fenster.navigate(regeln::offline_adresse(portal, grund_von(ereignis))));
        return;
    }
  };
}

}  // namespace zeltir
