// Tools that work on the test display from outside, as a user's desktop
// would: small X programs (xdotool, ImageMagick's import) run to their end,
// and on Wayland the compositor's own keyboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app_test {

// Runs the program (searched in PATH) with these arguments and waits for it;
// its standard output when it exits with 0, else nothing.
std::optional<std::string> run_program(const std::vector<std::string>& argv);

// Whether the test display is a Wayland compositor's, where the keyboard is
// the compositor's remote desktop instead of xdotool's.
bool on_wayland();

// Sends keys from the display's keyboard to the focused window, in xdotool's
// names ("ctrl+plus"); true once they are sent.
bool type_keys(const std::string& keys);

// Types the text on the display's keyboard into the focused window.
bool type_text(const std::string& text);

// For a developer who wants to see what a test saw: when the variable
// ZELTIR_WINDOW_SCREENSHOTS names a folder, saves the whole display there as
// <name>.png. Does nothing otherwise.
void screenshot_if_asked(std::string_view name);

}  // namespace app_test
