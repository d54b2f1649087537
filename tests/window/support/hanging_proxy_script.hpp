// A proxy auto-config script that never ends, as the desktop's proxy
// settings run it: GLib's desktop resolver asks a PAC runner on the session
// bus (org.gtk.GLib.PACRunner), and this one takes every question and never
// answers, as a runner spinning in the script would. The desktop's settings
// (GSettings' keyfile backend, for a run with GSETTINGS_BACKEND=keyfile and
// XDG_CURRENT_DESKTOP=GNOME) name a script for every address.
#pragma once

#include <cstddef>

namespace window_test {

// Takes the runner's name on the session bus and writes the settings; call
// before anything asks the resolver. False without a session bus or when
// the name or the settings cannot be had.
bool hang_the_proxy_script();

// How many questions this process has put to the runner so far.
std::size_t proxy_script_questions();

}  // namespace window_test
