// A widget's own look, from a style sheet given in code.
#pragma once

#include <gtk/gtk.h>

namespace shell::gtk {

// Gives `widget` the rules of `css` above the theme's.
void add_style(GtkWidget* widget, const char* css);

}  // namespace shell::gtk
