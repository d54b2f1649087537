// A monitor's geometry and work area as a window counts them: in logical
// pixels, also where the compositor reports them in device pixels
// (shell/monitor_pixels.hpp).
#pragma once

#include <gtk/gtk.h>

namespace shell::gtk {

GdkRectangle logical_geometry(GdkMonitor* monitor);
GdkRectangle logical_workarea(GdkMonitor* monitor);

}  // namespace shell::gtk
