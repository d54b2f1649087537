/*
 * Assembles the description of the portal window and hands it to the shell. The hooks work
 * together through shared state created or passed in here: the load state, the opener permission,
 * the return state and the download destinations. Shared pointers keep that state alive in the
 * hooks after the building function has returned.
 */
#include "lib/fenster.hpp"

#include <memory>
#include <utility>

#include "lib/downloads.hpp"
#include "lib/fenster_texte.hpp"
#include "lib/konfiguration.hpp"
#include "lib/ladewache.hpp"
#include "lib/navigation.hpp"
#include "lib/rueckkehr.hpp"
#include "lib/seitenende.hpp"
#include "lib/seitenladen.hpp"
#include "shell/platform.hpp"

namespace zeltir {

namespace {

constexpr std::string_view kBasisAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 "
    "Safari/605.1.15";

}  // namespace

std::string browserkennung() {
  std::string agent(kBasisAgent);
  // The product token goes after the browser identification, so the string still starts like an
  // ordinary browser's.
  agent.append(" ZELTIRLumbro/").append(kVersion).append(" (").append(shell::kPlatformName).append(")");
  return agent;
}

shell::Status fenster_bauen(const shell::AppHandle& app, const regeln::Portal& portal,
                            std::shared_ptr<Ladezustand> zustand, const Fensterzeiten& zeiten) {
  auto ziele = std::make_shared<Downloadziele>();

  shell::WindowSpec spec;
  spec.label = std::string(kFensterLabel);
  spec.first_address = portal.start_url();
  spec.title = std::string(kProduktname);
  spec.content_size = {1180, 800};
  spec.min_content_size = {480, 560};
  spec.resizable = true;
  spec.user_agent = browserkennung();
  // Whether a page may start the system opener now; shared by the hooks that
  // see the user's actions, the pages, and the requests to leave.
  auto freigabe = std::make_shared<Oeffnerfreigabe>();
  spec.hooks.on_navigation = navigations_waechter(app, portal, zustand, zeiten.wache);
  spec.hooks.on_leave = hinaus_haken(app, freigabe);
  spec.hooks.on_new_window = neues_fenster_haken(app, portal, freigabe);
  spec.hooks.on_user_action = nutzeraktion_haken(freigabe);
  auto rueckkehr = std::make_shared<Rueckkehrzustand>();
  // The network callback and the page load hook below hold the same return state, so a change
  // reported here reaches the hook's side.
  app->on_network_change([rueckkehr] { rueckkehr->netz_meldet_aenderung(); });
  // Three layers around one event: the load hook is wrapped by the return logic, and that by the
  // opener permission.
  spec.hooks.on_page_load = mit_seitenfreigabe(
      freigabe, mit_rueckkehr(app, portal, zustand, rueckkehr, zeiten.rueckkehr, seitenlade_haken(portal, zustand)));
  spec.hooks.on_page_dialog = seitendialog_haken(app, portal, zustand, zeiten.wache);
  // The last use of `zustand`, so it may be moved; a hook that needs it must be set above this
  // line.
  spec.hooks.on_page_end = seitenende_haken(std::move(zustand));
  spec.hooks.on_download = download_haken(app, portal, std::move(ziele));
  spec.texts = fenster_texte(portal);
  return app->create_window(std::move(spec));
}

}  // namespace zeltir
