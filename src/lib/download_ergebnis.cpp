#include "lib/download_ergebnis.hpp"

#include <cassert>
#include <string>
#include <system_error>
#include <utility>

#include "lib/fenster.hpp"
#include "lib/oeffnerhinweis.hpp"
#include "lib/pfadtext.hpp"

namespace zeltir {
namespace {

constexpr const char* kTitel = "ZELTIR HUB";
constexpr const char* kNochEinmal = "Bitte versuchen Sie es noch einmal.";

// The download folder by its own name, as the user sees it in the file manager.
std::string ordnername(shell::Application& app) {
  const auto ordner = app.downloads_folder();
  const std::string name = ordner ? letzter_name(*ordner) : std::string();
  return name.empty() ? "Downloads" : angezeigter_name(name);
}

// One sentence with the reason, or nothing when none is known.
std::string grund(shell::DownloadOutcome ausgang, const std::string& ordner) {
  switch (ausgang) {
    case shell::DownloadOutcome::ConnectionLost: return "Die Verbindung zum Portal ist abgebrochen.";
    case shell::DownloadOutcome::DiskFull: return "Der Datenträger ist voll.";
    case shell::DownloadOutcome::FolderNotWritable: return "In den Ordner „" + ordner + "“ kann nicht geschrieben werden.";
    case shell::DownloadOutcome::Saved:
    case shell::DownloadOutcome::Cancelled:  // never noticed
    case shell::DownloadOutcome::Failed: return {};
  }
  assert(false && "every download outcome has its case");
  return {};
}

// The file's name as the notice shows it; empty when it has none.
std::string name_von(const Downloadausgang& a) {
  const std::string name = a.pfad ? letzter_name(*a.pfad) : std::string();
  return name.empty() ? name : angezeigter_name(name);
}

// "„x“ wurde im Ordner „Downloads“ gespeichert." or, for more, how many.
std::string gespeichert(const std::vector<const Downloadausgang*>& erfolge, const std::string& ordner) {
  if (erfolge.size() > 1) {
    return std::to_string(erfolge.size()) + " Dateien wurden im Ordner „" + ordner + "“ gespeichert.";
  }
  std::string name = name_von(*erfolge.front());
  return "„" + (name.empty() ? std::string("Die Datei") : name) + "“ wurde im Ordner „" + ordner + "“ gespeichert.";
}

// "„x“ konnte nicht gespeichert werden." with its reason or, for more, how many.
std::string gescheitert(const std::vector<const Downloadausgang*>& fehler, const std::string& ordner) {
  if (fehler.size() > 1) return std::to_string(fehler.size()) + " Downloads konnten nicht gespeichert werden.";
  const std::string name = name_von(*fehler.front());
  std::string text = (name.empty() ? std::string("Der Download") : "„" + name + "“") + " konnte nicht gespeichert werden.";
  if (const std::string warum = grund(fehler.front()->ausgang, ordner); !warum.empty()) text += " " + warum;
  return text;
}

shell::MessageSpec hinweis(const std::vector<const Downloadausgang*>& erfolge,
                           const std::vector<const Downloadausgang*>& fehler, const std::string& ordner) {
  shell::MessageSpec meldung;
  meldung.title = kTitel;
  if (!erfolge.empty()) {
    meldung.message = gespeichert(erfolge, ordner);
    meldung.affirmative_label = "Im Ordner zeigen";
    meldung.dismiss_label = "OK";
  }
  if (!fehler.empty()) {
    if (!meldung.message.empty()) meldung.message += " ";
    meldung.message += gescheitert(fehler, ordner) + " " + kNochEinmal;
  }
  if (fehler.empty()) {
    meldung.kind = shell::MessageKind::Info;
  } else if (erfolge.empty()) {
    meldung.kind = shell::MessageKind::Error;
    meldung.affirmative_label = "OK";
  } else {
    meldung.kind = shell::MessageKind::Warning;
  }
  return meldung;
}

}  // namespace

void download_ergebnis(shell::Application& app, const std::vector<Downloadausgang>& ausgaenge,
                       std::function<void()> beantwortet) {
  if (ausgaenge.empty()) return;
  std::vector<const Downloadausgang*> erfolge;
  std::vector<const Downloadausgang*> fehler;
  for (const Downloadausgang& a : ausgaenge) (a.ausgang == shell::DownloadOutcome::Saved ? erfolge : fehler).push_back(&a);
  shell::MessageSpec meldung = hinweis(erfolge, fehler, ordnername(app));
  if (app.window(kFensterLabel) != nullptr) meldung.parent_label = std::string(kFensterLabel);

  // The last file saved is the one shown in its folder.
  std::optional<std::filesystem::path> zeigen;
  if (!erfolge.empty()) zeigen = erfolge.back()->pfad;
  // The answer comes on a background thread; reveal() is thread-safe, the
  // notice of a refusal is shown on the main loop, and the Application lives
  // for the whole process.
  auto antwort = [&app, zeigen = std::move(zeigen), beantwortet = std::move(beantwortet)](shell::MessageAnswer a) {
    if (a == shell::MessageAnswer::Affirmative && zeigen) {
      std::error_code fehler_beim_pfad;
      const auto kanonisch = std::filesystem::canonical(*zeigen, fehler_beim_pfad);
      if (!fehler_beim_pfad) {
        if (auto verweigert = ordnerhinweis(app.reveal(kanonisch))) {
          app.post([&app, verweigert = std::move(*verweigert)]() mutable { hinweis_zeigen(app, std::move(verweigert)); });
        }
      }
    }
    if (beantwortet) beantwortet();
  };
  app.show_message(std::move(meldung), std::move(antwort));
}

}  // namespace zeltir
