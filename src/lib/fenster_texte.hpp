// The German texts of the portal window beside its menu bar: context menu,
// find bar and the dialogs of page scripts.
#pragma once

#include <string>

#include "shell/window_texts.hpp"

namespace zeltir {

shell::WindowTexts fenster_texte();

// "Kein Treffer", "1 Treffer", "3 Treffer".
std::string treffer(unsigned anzahl);
// "Über 1000 Treffer".
std::string mehr_treffer(unsigned grenze);

}  // namespace zeltir
