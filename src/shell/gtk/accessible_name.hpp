// The name a screen reader announces for a control. GTK takes an icon
// button's name from its icon ("Up", in English, whatever the locale), so
// every control we build without a label of its own gets one.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace shell::gtk {

inline void set_accessible_name(GtkWidget* widget, const std::string& name) {
  atk_object_set_name(gtk_widget_get_accessible(widget), name.c_str());
}

}  // namespace shell::gtk
