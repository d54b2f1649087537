// The menu bar and the application's own menu commands.
#pragma once

#include "regeln/portal.hpp"
#include "shell/application.hpp"
#include "shell/menu.hpp"
#include "shell/result.hpp"

namespace zeltir {

// Builds the bar: application menu, "Bearbeiten", "Ansicht", "Fenster". Ends
// with the first error the factory reports.
shell::Result<shell::MenuBar> menue(shell::MenuFactory& fabrik);

// Carries out the command of a chosen menu entry ("neu-laden", "startseite");
// any other id does nothing.
void menue_befehl(shell::Application& app, const regeln::Portal& portal, const shell::MenuEvent& ereignis);

// Sends the window "main" to the portal's start address; nothing without that
// window, and a refused navigation is dropped.
void zur_startseite(shell::Application& app, const regeln::Portal& portal);

}  // namespace zeltir
