#include "lib/fenster_texte.hpp"

#include "lib/beschriftungen.hpp"
#include "lib/konfiguration.hpp"

namespace zeltir {

std::string treffer(unsigned anzahl) {
  if (anzahl == 0) return "Kein Treffer";
  return std::to_string(anzahl) + " Treffer";
}

std::string mehr_treffer(unsigned grenze) { return "Über " + std::to_string(grenze) + " Treffer"; }

std::string downloads_laufen(const std::string& name, unsigned weitere) {
  const std::string datei = "„" + name + "“";
  if (weitere == 0) return datei + " wird heruntergeladen …";
  return datei + " und " + std::to_string(weitere) + (weitere == 1 ? " weitere Datei" : " weitere Dateien") +
         " werden heruntergeladen …";
}

std::string prozent(unsigned anteil) { return std::to_string(anteil) + " %"; }

shell::WindowTexts fenster_texte() {
  shell::WindowTexts texte;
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
      .reload = "Neu laden",
  };
  texte.find_bar = {
      .placeholder = "Auf der Seite suchen",
      .previous = "Vorheriger Treffer",
      .next = "Nächster Treffer",
      .close = "Suche schließen",
      .matches = treffer,
      .more_matches = mehr_treffer,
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
  texte.unresponsive_page = {
      .title = std::string(kProduktname),
      .question = "Die Seite reagiert nicht.",
      .detail = "Sie können warten, bis sie wieder reagiert, oder sie beenden und danach neu laden.",
      .wait = "Warten",
      .end = "Seite beenden",
  };
  texte.downloads = {
      .running = downloads_laufen,
      .percent = prozent,
  };
  return texte;
}

}  // namespace zeltir
