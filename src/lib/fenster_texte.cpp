/*
 * Builds the German wording the shell shows around the portal's pages. Fixed labels are filled in
 * directly, while texts that depend on a number, a name or a link are handed over as functions for
 * the shell to call when it needs them. Names and hosts pass through display helpers before they
 * are put into a sentence.
 */
#include "lib/fenster_texte.hpp"

#include "lib/beschriftungen.hpp"
#include "lib/download_fortschritt.hpp"
#include "lib/konfiguration.hpp"
#include "lib/pfadtext.hpp"
#include "regeln/entscheidung.hpp"
#include "shell/address_display.hpp"
#include "shell/display_text.hpp"

namespace zeltir {
namespace {

// What the link bubble shows at most, in characters.
constexpr std::size_t kLinkLaenge = 72;

// A host on one line, every invisible character visible; never shortened,
// as a shortened host could be another one (a name has at most 253).
std::string angezeigter_host(const std::string& host) { return shell::display_text(host, 253); }

}  // namespace

// Zero has its own wording; from 1 on one form is enough, as the German singular and plural of
// this word are the same.
std::string treffer(unsigned anzahl) {
  if (anzahl == 0) return "Kein Treffer";
  return std::to_string(anzahl) + " Treffer";
}

// `grenze` is the number counted up to, not the true total: 1000 gives "Über 1000 Treffer".
std::string mehr_treffer(unsigned grenze) { return "Über " + std::to_string(grenze) + " Treffer"; }

// This text and the two for the row's button and progress bar run the name through the same
// helper, so one file is spelled alike in all three.
std::string download_laeuft(const std::string& name) {
  return "„" + angezeigter_name(name) + "“ wird heruntergeladen …";
}

std::string weitere_downloads(unsigned anzahl) {
  // Only exactly 1 takes the singular; 0 would read "und 0 weitere Dateien …".
  return "und " + std::to_string(anzahl) + (anzahl == 1 ? " weitere Datei …" : " weitere Dateien …");
}

std::string download_abbrechen_fuer(const std::string& name) {
  return "Download „" + angezeigter_name(name) + "“ abbrechen";
}

std::string fortschritt_fuer(const std::string& name) {
  return "Fortschritt des Downloads „" + angezeigter_name(name) + "“";
}

// Shared by the download indicator and the zoom level, so both write percentages the same way.
std::string prozent(unsigned anteil) { return std::to_string(anteil) + " %"; }


std::string treffer_von(unsigned stelle, unsigned anzahl) {
  return std::to_string(stelle) + " von " + std::to_string(anzahl);
}

// The level must not be negative: the cast to unsigned would turn it into a huge number.
std::string zoomstufe(int prozentsatz) { return prozent(static_cast<unsigned>(prozentsatz)); }

// The parameter hides the function of the same name here, so the text has to come from zoomstufe.
std::string originalgroesse_bei(int prozent) { return std::string(kOriginalgroesse) + " (" + zoomstufe(prozent) + ")"; }

std::string linkziel(const url::Url& ziel, const regeln::Portal& portal) {
  // Refused links take this path together with the internal ones; only links that are handed to
  // the system get a prefix.
  if (regeln::entscheide(ziel, portal) != regeln::Entscheidung::Extern) return shell::address_display(ziel, kLinkLaenge);
  // The mail address or number without the scheme, and without a mail's
  // subject or body; as the address serialises it, so nothing decoded can
  // pose as something else.
  const auto mit = [](std::string_view anfang, std::string_view rest) {
    // The prefix counts against the 72 characters: "Öffnet das E-Mail-Programm: " has 28, which
    // leaves 44 for the address. Characters are counted and not bytes, as "Ö" takes two bytes in
    // UTF-8. A prefix must stay shorter than the limit, or the unsigned subtraction wraps around.
    return std::string(anfang) + shell::display_text(rest, kLinkLaenge - shell::character_count(anfang));
  };
  if (ziel.scheme() == "mailto") return mit("Öffnet das E-Mail-Programm: ", ziel.pathname());
  if (ziel.scheme() == "tel") return mit("Öffnet die Telefonie-Anwendung: ", ziel.pathname());
  const std::string_view browser = "Öffnet im Browser: ";
  // The browser prefix has 19 characters, so 53 are left for the address. Any external scheme
  // other than mailto and tel ends up here.
  return std::string(browser) + shell::address_display(ziel, kLinkLaenge - shell::character_count(browser));
}

shell::WindowTexts fenster_texte(const regeln::Portal& portal) {
  shell::WindowTexts texte;
  // Designated initialisers must follow the order in which the members are declared, so a new text
  // goes in at its member's place and not simply at the end.
  texte.context_menu = {
      .open_link = "Link öffnen",
      .copy_link_address = "Link-Adresse kopieren",
      .copy_image = "Bild kopieren",
      .cut = std::string(kAusschneiden),
      .copy = std::string(kKopieren),
      .paste = std::string(kEinfuegen),
      .select_all = std::string(kAllesAuswaehlen),
      .back = std::string(kZurueck),
      .forward = std::string(kVorwaerts),
      .reload = std::string(kSeiteNeuLaden),
      .no_suggestions = "Keine Vorschläge",
      .learn_spelling = "Zum Wörterbuch hinzufügen",
      .ignore_spelling = "Ignorieren",
  };
  texte.find_bar = {
      .placeholder = "Auf der Seite suchen",
      .previous = "Vorheriger Treffer",
      .next = "Nächster Treffer",
      .close = "Suche schließen",
      .matches = treffer,
      .more_matches = mehr_treffer,
      .position = treffer_von,
  };
  texte.script_dialogs = {
      .title = std::string(kProduktname),
      .ok = "OK",
      .cancel = "Abbrechen",
      .leave_question = "Diese Seite verlassen? Eingaben, die noch nicht gespeichert sind, gehen verloren.",
      .leave = "Verlassen",
      .stay = "Bleiben",
      .mute = "Keine weiteren Dialoge dieser Seite anzeigen",
  };
  // Server and proxy get different sentences, so the user can tell which of the two is asking for
  // the password.
  texte.sign_in = {
      .title = std::string(kProduktname),
      .server = [](const std::string& host) { return angezeigter_host(host) + " verlangt eine Anmeldung."; },
      .proxy = [](const std::string& host) { return "Der Proxy " + angezeigter_host(host) + " verlangt eine Anmeldung."; },
      .user = "Benutzername",
      .password = "Passwort",
      .sign_in = "Anmelden",
      .cancel = "Abbrechen",
  };
  texte.unresponsive_page = {
      .title = std::string(kProduktname),
      .question = "Die Seite reagiert nicht.",
      .detail = "Sie können warten, bis sie wieder reagiert, oder sie beenden und danach neu laden.",
      .wait = "Warten",
      .end = "Seite beenden",
  };
  texte.page_end = {
      .heading = "Seite beendet",
      .crashed = "Die Seite wurde unerwartet beendet.",
      .memory_limit = "Die Seite wurde beendet, weil sie zu viel Arbeitsspeicher belegt hat.",
      .ended_by_user = "Die Seite wurde beendet, weil sie nicht mehr reagiert hat.",
      .reload = "Seite neu laden",
  };
  // The link function captures its own copy of `portal`: the texts are returned and used later,
  // when the reference passed in may no longer be valid.
  texte.view = {
      .link = [portal](const url::Url& ziel) { return linkziel(ziel, portal); },
      .zoom_level = zoomstufe,
      .zoom_reset_item = originalgroesse_bei,
      .loading_name = "Seite wird geladen",
  };
  texte.downloads = {
      .running = download_laeuft,
      .others = weitere_downloads,
      .percent = prozent,
      .progress = download_fortschritt,
      .cancel = "Abbrechen",
      .cancel_name = download_abbrechen_fuer,
      .progress_name = fortschritt_fuer,
  };
  return texte;
}

}  // namespace zeltir
