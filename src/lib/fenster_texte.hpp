// The German texts of the portal window beside its menu bar: context menu,
// find bar, the dialogs of page scripts and the download indicator.
#pragma once

#include <string>

#include "shell/window_texts.hpp"

namespace zeltir {

shell::WindowTexts fenster_texte();

// "Kein Treffer", "1 Treffer", "3 Treffer".
std::string treffer(unsigned anzahl);
// "Über 1000 Treffer".
std::string mehr_treffer(unsigned grenze);

// "„bericht.csv“ wird heruntergeladen …", "„bericht.csv“ und 2 weitere
// Dateien werden heruntergeladen …".
std::string downloads_laufen(const std::string& name, unsigned weitere);
// "42 %".
std::string prozent(unsigned anteil);

}  // namespace zeltir
