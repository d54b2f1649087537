#include "lib/download_ergebnis.hpp"

#include <system_error>

#include "lib/fenster.hpp"
#include "lib/pfadtext.hpp"

namespace zeltir {
namespace {

constexpr const char* kTitel = "ZELTIR HUB";

shell::MessageSpec fehlschlag() {
  return {.title = kTitel,
          .message = "Der Download konnte nicht gespeichert werden. Bitte versuchen Sie es noch einmal.",
          .kind = shell::MessageKind::Error,
          .affirmative_label = "OK",
          .dismiss_label = std::nullopt,
          .parent_label = std::nullopt};
}

shell::MessageSpec erfolg(const std::optional<std::filesystem::path>& pfad) {
  std::string name = pfad ? letzter_name(*pfad) : std::string();
  if (name.empty()) name = "Die Datei";
  return {.title = kTitel,
          .message = "„" + name + "“ wurde im Ordner „Downloads“ gespeichert.",
          .kind = shell::MessageKind::Info,
          .affirmative_label = "Im Ordner zeigen",
          .dismiss_label = "OK",
          .parent_label = std::nullopt};
}

}  // namespace

void download_ergebnis(shell::Application& app, bool erfolgreich, const std::optional<std::filesystem::path>& pfad) {
  shell::MessageSpec meldung = erfolgreich ? erfolg(pfad) : fehlschlag();
  if (app.window(kFensterLabel) != nullptr) meldung.parent_label = std::string(kFensterLabel);

  std::function<void(shell::MessageAnswer)> antwort = [](shell::MessageAnswer) {};
  if (erfolgreich && pfad) {
    // The answer comes on a background thread; reveal() is thread-safe and the
    // Application lives for the whole process.
    antwort = [&app, pfad = *pfad](shell::MessageAnswer a) {
      if (a != shell::MessageAnswer::Affirmative) return;
      std::error_code fehler;
      const auto kanonisch = std::filesystem::canonical(pfad, fehler);
      if (!fehler) (void)app.reveal(kanonisch);  // a failed reveal is not reported
    };
  }
  app.show_message(std::move(meldung), std::move(antwort));
}

}  // namespace zeltir
