// What the standard menu items do on this platform.
#pragma once

#include <gtk/gtk.h>

#include "shell/config.hpp"
#include "shell/gtk/web_view_window.hpp"
#include "shell/menu.hpp"

namespace shell::gtk {

struct AboutDetails {
  const Identity* identity;
  GdkPixbuf* icon;  // may be null
};

// About shows the about dialog; Hide and Minimize iconify; Quit ends the
// application's loop through its normal exit; the editing items are the web
// view's editing commands; Fullscreen toggles; CloseWindow closes the window.
// Hide others and show all have no action here.
void perform_standard_item(StandardItem item, GtkWebViewWindow& window, GApplication* app,
                           const AboutDetails& about);

}  // namespace shell::gtk
