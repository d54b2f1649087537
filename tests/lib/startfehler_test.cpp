// The reason of a failed start, worded from the shell's kind of failure.
#include "lib/startfehler.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zeltir {
namespace {

using shell::ErrorKind;
using shell::FolderFault;
using shell::UserFolder;

shell::Error ordnerfehler(UserFolder ordner, FolderFault fehler) {
  return {.message = "the folder /home/a/.cache cannot be used",
          .kind = ErrorKind::FolderUnusable,
          .subject = "/home/a/.cache",
          .folder = ordner,
          .fault = fehler};
}

struct Fall {
  const char* name;
  shell::Error fehler;
  std::string grund;
};

TEST(Startfehler, NenntDieArtDesFehlersUndWoranErLiegtAufDeutsch) {
  const Fall faelle[] = {
      {"Kennung", {.message = "x", .kind = ErrorKind::InvalidIdentifier, .subject = "de..hub"},
       "„de..hub“ ist keine gültige Anwendungskennung"},
      {"Sandbox",
       {.message = "x", .kind = ErrorKind::SandboxToolMissing, .subject = "/usr/bin/bwrap", .package = "bubblewrap"},
       "die Sandbox für Webinhalte fehlt: /usr/bin/bwrap ist nicht installiert (Paket bubblewrap)"},
      {"Datei statt Ordner", ordnerfehler(UserFolder::Configuration, FolderFault::NotAFolder),
       "der Konfigurationsordner „/home/a/.cache“ ist kein Ordner: an seiner Stelle oder darüber steht eine Datei"},
      {"ohne Recht", ordnerfehler(UserFolder::Data, FolderFault::NotPermitted),
       "der Datenordner „/home/a/.cache“ lässt sich nicht anlegen: es fehlt das Recht, dort zu schreiben"},
      {"voll", ordnerfehler(UserFolder::Cache, FolderFault::DiskFull),
       "der Cache-Ordner „/home/a/.cache“ lässt sich nicht anlegen: der Datenträger ist voll"},
      {"fehlt", ordnerfehler(UserFolder::Runtime, FolderFault::Missing), "der Laufzeitordner „/home/a/.cache“ gibt es nicht"},
      {"sonst", ordnerfehler(UserFolder::Cache, FolderFault::NotMade), "der Cache-Ordner „/home/a/.cache“ lässt sich nicht anlegen"},
      {"Anzeige genannt", {.message = "x", .kind = ErrorKind::NoDisplay, .subject = "WAYLAND_DISPLAY=wayland-1"},
       "keine grafische Sitzung erreichbar (WAYLAND_DISPLAY=wayland-1)"},
      {"keine Anzeige", {.message = "x", .kind = ErrorKind::NoDisplay},
       "keine grafische Sitzung erreichbar (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)"},
      {"Anmeldung", {.message = "no bus", .kind = ErrorKind::NotRegistered}, "die Anwendung ließ sich nicht anmelden: no bus"},
      {"Inhaltsfilter", {.message = "x", .kind = ErrorKind::NoDocumentFilterPlace},
       "der Inhaltsfilter des Fensters ließ sich weder im Cache-Ordner noch in einem Laufzeit- oder temporären Ordner "
       "ablegen"},
      // A name from the environment stays on the report's one line.
      {"Zeilenumbruch im Ordner",
       {.message = "x", .kind = ErrorKind::FolderUnusable, .subject = "/home/a/\nZweite Zeile",
        .folder = UserFolder::Data, .fault = FolderFault::Missing},
       "der Datenordner „/home/a/[U+000A]Zweite Zeile“ gibt es nicht"},
      {"Steuerzeichen in der Kennung", {.message = "x", .kind = ErrorKind::InvalidIdentifier, .subject = "de.\x1b[2Jhub"},
       "„de.[U+001B][2Jhub“ ist keine gültige Anwendungskennung"},
      // Nothing the user can do about it: the developers' detail is all there is.
      {"sonstiger Fehler", {.message = "a window needs a label"}, "interner Fehler (a window needs a label)"},
  };
  for (const Fall& fall : faelle) EXPECT_EQ(startfehler(fall.fehler), fall.grund) << fall.name;
}

}  // namespace
}  // namespace zeltir
