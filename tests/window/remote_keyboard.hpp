// The keyboard (and pointer) of a Wayland test display. A headless compositor has no
// keyboard of its own, and no program can type into another's window on
// Wayland; GNOME's compositor takes key presses from a remote-desktop
// session on the session bus, as a remote-desktop server drives it. The
// test process holds one such session; it ends with the process.
#pragma once

#include <string>

namespace app_test {

// Presses the keys together and lets them go, in xdotool's names
// ("ctrl+plus", "shift+Tab", "Escape"); true once the compositor has them.
bool remote_keys(const std::string& keys);

// Types the text, a key a character.
bool remote_text(const std::string& text);

// Makes the compositor's keyboard known to the seat, so that a window can
// have the keyboard's focus before the first key.
bool remote_keyboard_ready();

// Moves the session's pointer by (dx, dy) stage pixels, held within the
// screen; true once the compositor has the motion.
bool remote_pointer_by(double dx, double dy);

}  // namespace app_test
