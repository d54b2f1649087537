// Styling one of our own widgets.
#pragma once

#include <gtk/gtk.h>

namespace shell::gtk {

// Gives `widget` the style sheet `css`, above the theme's.
void add_style(GtkWidget* widget, const char* css);

}  // namespace shell::gtk
