// Small dialogs over their window, not where the window manager puts a new
// window of its own.
#pragma once

#include <gtk/gtk.h>

namespace shell::gtk {

// Centres `dialog` on the window it is transient for, before it is shown.
// X11 window managers take the position GTK asks for. GNOME's compositor
// places only dialogs over their window, and on Wayland a window is a
// dialog there only while it carries the modal hint: the dialog carries it
// until the compositor has placed it (its first edge constraints, or the
// focus), then it is an ordinary window again, so that the window behind it
// keeps the keyboard when the user goes back to it. Call once per dialog.
void place_over_parent(GtkWindow* dialog);

}  // namespace shell::gtk
