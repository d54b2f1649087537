// The German texts of the portal window beside its menu bar: context menu,
// find bar, the dialogs of page scripts, the download indicator, the link
// bubble and the zoom level.
#pragma once

#include <string>

#include "regeln/portal.hpp"
#include "shell/window_texts.hpp"
#include "url/url.hpp"

namespace zeltir {

// The links' bubble judges a link as the navigation guard of `portal` does.
shell::WindowTexts fenster_texte(const regeln::Portal& portal);

// "Kein Treffer", "1 Treffer", "3 Treffer".
std::string treffer(unsigned anzahl);
// "Über 1000 Treffer".
std::string mehr_treffer(unsigned grenze);
// "2 von 5".
std::string treffer_von(unsigned stelle, unsigned anzahl);
// "110 %".
std::string zoomstufe(int prozent);
// The label of "Originalgröße" with the level: "Originalgröße (110 %)".
std::string originalgroesse_bei(int prozent);
// What the bubble says of a link to `ziel`: the address of a page that stays
// in the window (or is refused, as a browser shows any link); for one the
// system opens, which program and the address ("Öffnet im Browser: https://…",
// "Öffnet das E-Mail-Programm: hallo@…", "Öffnet die Telefonie-Anwendung: +49…").
std::string linkziel(const url::Url& ziel, const regeln::Portal& portal);

// A row of the download indicator: "„bericht.csv“ wird heruntergeladen …".
std::string download_laeuft(const std::string& name);
// The line under its rows: "und 5 weitere Dateien …".
std::string weitere_downloads(unsigned anzahl);
// The name of a row's button for a screen reader, in the words of the
// menu's „Download abbrechen“: "Download „bericht.csv“ abbrechen".
std::string download_abbrechen_fuer(const std::string& name);
// The name of a row's progress bar for a screen reader: "Fortschritt des
// Downloads „bericht.csv“".
std::string fortschritt_fuer(const std::string& name);
// "42 %".
std::string prozent(unsigned anteil);

}  // namespace zeltir
