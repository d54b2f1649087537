// What the standard menu items do on this platform.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "shell/config.hpp"
#include "shell/gtk/page_zoom.hpp"
#include "shell/gtk/web_view_window.hpp"
#include "shell/menu.hpp"

namespace shell::gtk {

struct AboutDetails {
  const Identity* identity;
  GdkPixbuf* icon;    // may be null
  std::string title;  // the label of the menu item that opens it
};

// What the items act on beside the window.
struct StandardItemContext {
  GApplication* app;
  AboutDetails about;
  PageZoom* zoom;
};

// About shows the about dialog; Print prints the page; Quit ends the
// application's loop through its normal exit, closing every dialog; the
// editing items are the web view's editing commands, or the find bar's while
// its entry has the focus; Find opens the window's find bar; Back and Forward
// step through the history; StopLoading stops the load; the zoom items change
// the zoom of every web view; Minimize iconifies; Fullscreen toggles;
// CloseWindow closes the window.
void perform_standard_item(StandardItem item, GtkWebViewWindow& window, const StandardItemContext& context);

}  // namespace shell::gtk
