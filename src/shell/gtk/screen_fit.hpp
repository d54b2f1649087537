// Keeps a window's minimum and first size within the work area of the
// monitor it is on, so the whole window fits on the screen.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "shell/window.hpp"

namespace shell::gtk {

// `content` is the widget whose size request is the window's minimum
// content size; `above` (may be null) the menu bar stacked above it. Sets the
// window's default size from `content_size` and follows the window to other
// monitors and frame sizes.
void fit_to_screen(GtkWindow* window, GtkWidget* content, GtkWidget* above, Size content_size, Size min_content_size);

// `size`, a size for gtk_window_resize, made no larger than the work area
// leaves beside the window's frame or its own title bar.
Size fitted_window_size(GtkWindow* window, Size size);

// The height of the title bar the window draws itself (on Wayland); 0 where
// the window manager draws it.
std::uint32_t own_title_bar_height(GtkWindow* window);

}  // namespace shell::gtk
