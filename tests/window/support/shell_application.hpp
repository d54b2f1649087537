// The application of the shell's own window tests: the GTK shell with a small
// configuration of its own, no set-up work, and a record of menu events.
#pragma once

#include <string>
#include <vector>

#include "shell/window.hpp"

namespace window_test {

inline constexpr const char* kShellTestIdentifier = "de.zeltir.shelltest";
inline constexpr const char* kShellTestPolicy = "default-src 'self'; script-src 'self'; connect-src 'self'";
// The one inline script of /csp.html whose digest the configuration lists.
inline constexpr const char* kListedScript = "document.title = 'erlaubt';";
// Its source expression, "'sha256-…'".
std::string listed_script_digest();

inline constexpr const char* kShellTestUserAgent = "Mozilla/5.0 (X11) ShellTest/0.0.1 (linux)";

// True unless SHELL_TEST_WITHOUT_DIALOGS is set: then every message dialog
// is dismissed as soon as it shows (the ShellWithoutDialogs tests).
bool with_message_dialogs();

// Ids of the own menu items chosen so far, in order.
std::vector<std::string>& menu_events();

// A window of 1180 x 800 (at least 480 x 560), resizable, with the test user
// agent, whose first page is `address`, and one hook: a navigation hook that
// lets every navigation go (without one, nothing would load).
shell::WindowSpec window_spec(std::string label, std::string_view address);

}  // namespace window_test
