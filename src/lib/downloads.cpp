#include "lib/downloads.hpp"

#include <system_error>
#include <utility>

#include "lib/download_hinweise.hpp"
#include "regeln/dateiname.hpp"
#include "regeln/entscheidung.hpp"
#include "regeln/zielpfad.hpp"

namespace zeltir {
namespace {

// Locks the map, or leaves `sperre` unlocked when the mutex cannot be had.
std::unique_lock<std::mutex> sperren(DownloadZiele& ziele) {
  std::unique_lock<std::mutex> sperre(ziele.mutex, std::defer_lock);
  try {
    sperre.lock();
  } catch (const std::system_error&) {
    // An unusable lock skips the step that needed the map; the download goes on.
  }
  return sperre;
}

bool angefragt(shell::Application& app, const regeln::Portal& portal, DownloadZiele& ziele,
               shell::DownloadEvent& ereignis) {
  // Refusals show nothing and open nothing.
  if (regeln::entscheide(ereignis.url, portal) != regeln::Entscheidung::Intern) return false;
  const auto ordner = app.downloads_folder();
  if (!ordner) return false;
  std::filesystem::path ziel = regeln::freier_zielpfad(*ordner, regeln::sicherer_dateiname(ereignis.proposed_name));
  if (auto sperre = sperren(ziele)) ziele.ziele.insert_or_assign(ereignis.url.href(), ziel);
  ereignis.path = std::move(ziel);
  return true;
}

void beendet(DownloadHinweise& hinweise, DownloadZiele& ziele, const shell::DownloadEvent& ereignis) {
  std::optional<std::filesystem::path> pfad = ereignis.path;
  // The entry is only needed until its download ends, whatever the end.
  if (auto sperre = sperren(ziele)) {
    if (auto eintrag = ziele.ziele.extract(ereignis.url.href()); eintrag && !pfad) pfad = std::move(eintrag.mapped());
  }
  hinweise.melden({ereignis.outcome, std::move(pfad)});
}

}  // namespace

std::function<bool(shell::DownloadEvent&)> download_hook(shell::AppHandle app, regeln::Portal portal,
                                                         std::shared_ptr<DownloadZiele> ziele) {
  auto hinweise = std::make_shared<DownloadHinweise>(app);
  return [app = std::move(app), portal = std::move(portal), ziele = std::move(ziele),
          hinweise = std::move(hinweise)](shell::DownloadEvent& ereignis) {
    if (ereignis.kind == shell::DownloadEvent::Kind::Requested) return angefragt(*app, portal, *ziele, ereignis);
    beendet(*hinweise, *ziele, ereignis);
    return true;
  };
}

}  // namespace zeltir
