/*
 * Turns a shell error into one German clause, with the error's kind choosing the sentence. For an
 * unusable folder, the folder's noun, its quoted path and the fault's predicate are joined, so
 * these fragments must fit together grammatically. The result has no final full stop or line
 * break, which leaves the ending to the caller.
 */
#include "lib/startfehler.hpp"

#include <cstddef>
#include <limits>

#include "shell/display_text.hpp"

namespace zeltir {
namespace {

// Each noun is masculine because startfehler puts a fixed "der" in front; a noun for a new folder
// must fit that article.
std::string ordner(shell::UserFolder welcher) {
  switch (welcher) {
    case shell::UserFolder::Configuration: return "Konfigurationsordner";
    case shell::UserFolder::Data: return "Datenordner";
    case shell::UserFolder::Cache: return "Cache-Ordner";
    case shell::UserFolder::Runtime: return "Laufzeitordner";
  }
  return "Ordner";
}

// Why a folder cannot be used, after the sentence's subject.
std::string warum(shell::FolderFault fehler) {
  switch (fehler) {
    case shell::FolderFault::NotAFolder: return "ist kein Ordner: an seiner Stelle oder darüber steht eine Datei";
    case shell::FolderFault::NotPermitted: return "lässt sich nicht anlegen: es fehlt das Recht, dort zu schreiben";
    case shell::FolderFault::DiskFull: return "lässt sich nicht anlegen: der Datenträger ist voll";
    case shell::FolderFault::Missing: return "gibt es nicht";
    // Leaves the switch to share the general wording below with values that no case names.
    case shell::FolderFault::NotMade: break;
  }
  return "lässt sich nicht anlegen";
}

// A name from the environment (a folder, the identifier) on the report's one
// line, every invisible character visible; whole, as support needs it.
std::string genannt(const std::string& name) { return shell::display_text(name, std::numeric_limits<std::size_t>::max()); }

}  // namespace

std::string startfehler(const shell::Error& fehler) {
  switch (fehler.kind) {
    case shell::ErrorKind::InvalidIdentifier: return "„" + genannt(fehler.subject) + "“ ist keine gültige Anwendungskennung";
    case shell::ErrorKind::SandboxToolMissing:
      return "die Sandbox für Webinhalte fehlt: " + fehler.subject + " ist nicht installiert (Paket " + fehler.package +
             ")";
    case shell::ErrorKind::FolderUnusable:
      // Cache, "/x" and DiskFull give: der Cache-Ordner „/x“ lässt sich nicht anlegen: der
      // Datenträger ist voll.
      return "der " + ordner(fehler.folder) + " „" + genannt(fehler.subject) + "“ " + warum(fehler.fault);
    case shell::ErrorKind::NoDisplay:
      // An empty subject selects the text about the two unset variables; otherwise the subject
      // itself fills the parentheses.
      return "keine grafische Sitzung erreichbar (" +
             (fehler.subject.empty() ? std::string("weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt") : fehler.subject) +
             ")";
    case shell::ErrorKind::NotRegistered: return "die Anwendung ließ sich nicht anmelden: " + fehler.message;
    case shell::ErrorKind::NoDocumentFilterPlace:
      return "der Inhaltsfilter des Fensters ließ sich weder im Cache-Ordner noch in einem Laufzeit- oder temporären "
             "Ordner ablegen";
    case shell::ErrorKind::Other: break;
  }
  return "interner Fehler (" + fehler.message + ")";
}

}  // namespace zeltir
