#include "lib/download_ergebnis.hpp"

#include <cassert>
#include <system_error>

#include "lib/fenster.hpp"
#include "lib/oeffnerhinweis.hpp"
#include "lib/pfadtext.hpp"

namespace zeltir {
namespace {

constexpr const char* kTitel = "ZELTIR HUB";

// The download folder by its own name, as the user sees it in the file manager.
std::string ordnername(shell::Application& app) {
  const auto ordner = app.downloads_folder();
  std::string name = ordner ? letzter_name(*ordner) : std::string();
  return name.empty() ? "Downloads" : name;
}

// One sentence with the reason, or nothing when none is known.
std::string grund(shell::DownloadOutcome ausgang, const std::string& ordner) {
  switch (ausgang) {
    case shell::DownloadOutcome::ConnectionLost: return "Die Verbindung zum Portal ist abgebrochen.";
    case shell::DownloadOutcome::DiskFull: return "Der Datenträger ist voll.";
    case shell::DownloadOutcome::FolderNotWritable: return "In den Ordner „" + ordner + "“ kann nicht geschrieben werden.";
    case shell::DownloadOutcome::Saved:
    case shell::DownloadOutcome::Failed: return {};
  }
  assert(false && "every download outcome has its case");
  return {};
}

shell::MessageSpec fehlschlag(const std::string& name, const std::string& warum) {
  std::string text = name.empty() ? "Der Download" : "„" + name + "“";
  text += " konnte nicht gespeichert werden.";
  if (!warum.empty()) text += " " + warum;
  text += " Bitte versuchen Sie es noch einmal.";
  return {.title = kTitel,
          .message = std::move(text),
          .kind = shell::MessageKind::Error,
          .affirmative_label = "OK",
          .dismiss_label = std::nullopt,
          .parent_label = std::nullopt};
}

shell::MessageSpec erfolg(std::string name, const std::string& ordner) {
  if (name.empty()) name = "Die Datei";
  return {.title = kTitel,
          .message = "„" + name + "“ wurde im Ordner „" + ordner + "“ gespeichert.",
          .kind = shell::MessageKind::Info,
          .affirmative_label = "Im Ordner zeigen",
          .dismiss_label = "OK",
          .parent_label = std::nullopt};
}

}  // namespace

void download_ergebnis(shell::Application& app, shell::DownloadOutcome ausgang,
                       const std::optional<std::filesystem::path>& pfad) {
  const bool erfolgreich = ausgang == shell::DownloadOutcome::Saved;
  const std::string name = pfad ? letzter_name(*pfad) : std::string();
  const std::string ordner = ordnername(app);
  shell::MessageSpec meldung = erfolgreich ? erfolg(name, ordner) : fehlschlag(name, grund(ausgang, ordner));
  if (app.window(kFensterLabel) != nullptr) meldung.parent_label = std::string(kFensterLabel);

  std::function<void(shell::MessageAnswer)> antwort = [](shell::MessageAnswer) {};
  if (erfolgreich && pfad) {
    // The answer comes on a background thread; reveal() is thread-safe, the
    // notice of a refusal is shown on the main loop, and the Application
    // lives for the whole process.
    antwort = [&app, pfad = *pfad](shell::MessageAnswer a) {
      if (a != shell::MessageAnswer::Affirmative) return;
      std::error_code fehler;
      const auto kanonisch = std::filesystem::canonical(pfad, fehler);
      if (fehler) return;
      if (auto hinweis = ordnerhinweis(app.reveal(kanonisch))) {
        app.post([&app, hinweis = std::move(*hinweis)]() mutable { hinweis_zeigen(app, std::move(hinweis)); });
      }
    };
  }
  app.show_message(std::move(meldung), std::move(antwort));
}

}  // namespace zeltir
