#include "lib/start.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "lib/fenster.hpp"
#include "lib/konfiguration.hpp"
#include "lib/menue.hpp"
#include "lib/startfehler.hpp"

namespace zeltir {
namespace {

// The fatal report: one line on stderr, then the end. Nothing to unwind or
// save yet, so the process ends at once.
[[noreturn]] void abbrechen(const shell::Error& fehler) {
  const std::string meldung = "ZELTIR HUB konnte nicht gestartet werden: " + startfehler(fehler) + "\n";
  std::fwrite(meldung.data(), 1, meldung.size(), stderr);
  std::abort();
}

}  // namespace

shell::Result<std::unique_ptr<shell::BuiltApplication>> anwendung_bauen(const regeln::Portal& portal,
                                                                         std::shared_ptr<Ladezustand> zustand,
                                                                         shell::ApplicationBuilder builder,
                                                                         Fensterzeiten zeiten) {
  builder.window_state({.file_name = ".window-state.json", .properties = shell::kAllProperties})
      .zoom_memory(".zoom-level")
      .system_opener()
      .menu(menue)
      .on_menu_event([kopie = portal](shell::Application& app, const shell::MenuEvent& ereignis) {
        menue_befehl(app, kopie, ereignis);
      })
      .on_setup([portal, zustand = std::move(zustand), zeiten = std::move(zeiten)](const shell::AppHandle& app) {
        return fenster_bauen(app, portal, zustand, zeiten);
      })
      .on_fatal(abbrechen);
  shell::Config config = konfiguration();
  // The window's pages come from the portal it shows, and from nowhere else.
  config.document_origins = {portal_herkunft(portal)};
  return builder.build(config);
}

int run() {
  const regeln::Portal portal = regeln::Portal::standard();
  auto anwendung = anwendung_bauen(portal);
  if (!anwendung) abbrechen(anwendung.error());
  return anwendung.value()->run();
}

}  // namespace zeltir
