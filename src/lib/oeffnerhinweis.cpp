/*
 * Turns the outcome of an open request into a German warning with a single OK button, or into
 * nothing on success, and shows it. The two wording functions only build the text and leave the
 * parent window empty. That is filled in when the notice is shown, so the wording needs no
 * application at hand.
 */
#include "lib/oeffnerhinweis.hpp"

#include <cassert>
#include <string>
#include <utility>

#include "lib/fenster.hpp"

namespace zeltir {
namespace {

shell::MessageSpec hinweis(std::string text) {
  return {.title = "ZELTIR HUB",
          .message = std::move(text),
          .kind = shell::MessageKind::Warning,
          .affirmative_label = "OK",
          .dismiss_label = std::nullopt,
          .parent_label = std::nullopt};
}

}  // namespace

std::optional<shell::MessageSpec> adresshinweis(shell::OpenOutcome ausgang, const url::Url& adresse) {
  const std::string schema = "„" + std::string(adresse.protocol()) + "“";
  switch (ausgang) {
    case shell::OpenOutcome::Opened: return std::nullopt;
    case shell::OpenOutcome::NoProgram:
      return hinweis("Für " + schema + "-Adressen ist auf diesem Rechner kein Programm eingerichtet.");
    case shell::OpenOutcome::Failed:
      return hinweis("Das Programm für " + schema + "-Adressen ließ sich nicht starten.");
  }
  // Only a value outside the enum gets here; with NDEBUG the assert is gone and no notice results.
  assert(false && "every open outcome has its case");
  return std::nullopt;
}

std::optional<shell::MessageSpec> ordnerhinweis(shell::OpenOutcome ausgang) {
  switch (ausgang) {
    case shell::OpenOutcome::Opened: return std::nullopt;
    case shell::OpenOutcome::NoProgram:
      return hinweis("Zum Zeigen von Ordnern ist auf diesem Rechner weder ein Dateimanager noch ein Programm "
                     "eingerichtet.");
    case shell::OpenOutcome::Failed: return hinweis("Der Ordner ließ sich nicht zeigen.");
  }
  assert(false && "every open outcome has its case");
  return std::nullopt;
}

void hinweis_zeigen(shell::Application& app, shell::MessageSpec hinweis) {
  if (app.window(kFensterLabel) != nullptr) hinweis.parent_label = std::string(kFensterLabel);
  // The answer is dropped because OK is the only choice and nothing depends on it.
  app.show_message(std::move(hinweis), [](shell::MessageAnswer) {});
}

}  // namespace zeltir
