// The menu bar of a window: the application's MenuBar as a GtkMenuBar, its
// shortcuts in the window's accelerator group.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/menu.hpp"

namespace shell::gtk {

// What the items act on when chosen.
struct MenuActions {
  std::function<void(StandardItem)> standard;
  std::function<void(const std::string& id)> own;
};

// Standard items without an action here (hide others, show all) are left
// out, and so are the separators that would then be doubled or at an end.
GtkWidget* build_menu_bar(const MenuBar& bar, GtkAccelGroup* accelerators, std::shared_ptr<MenuActions> actions);

}  // namespace shell::gtk
