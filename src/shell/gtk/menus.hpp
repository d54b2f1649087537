// The menu bar of a window: the application's MenuBar as a GtkMenuBar, its
// shortcuts in the window's accelerator group.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "shell/menu.hpp"

namespace shell::gtk {

// What the items act on when chosen.
struct MenuActions {
  std::function<void(StandardItem)> standard;
  std::function<void(const std::string& id)> own;
};

struct BuiltMenuBar {
  GtkWidget* bar;
  std::map<StandardItem, GtkWidget*> standard_items;  // owned by the bar
};

// Each menu title opens its menu with Alt and a letter of its own. Separators
// that would be doubled or at an end are left out.
BuiltMenuBar build_menu_bar(const MenuBar& bar, GtkAccelGroup* accelerators, std::shared_ptr<MenuActions> actions);

}  // namespace shell::gtk
