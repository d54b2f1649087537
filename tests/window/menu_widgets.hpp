// The menu bar of a window as GTK widgets: finding menus and items by their
// labels, reading the shortcut shown beside an item, and clicking like a user.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace menu_test {

// The window's GtkMenuBar, or nullptr.
GtkMenuShell* menu_bar(GtkWindow* window);
// The items of a menu or bar, separators included, in their order.
std::vector<GtkMenuItem*> items_of(GtkMenuShell* menu);
// The item's label as shown; empty for a separator.
std::string label_of(GtkMenuItem* item);
// The key that opens the item with Alt (GDK_KEY_VoidSymbol for none).
guint mnemonic_of(GtkMenuItem* item);
// The shortcut as GTK shows it beside the item ("Shift+Ctrl+Z"); empty when none.
std::string shortcut_of(GtkMenuItem* item);

// The item with this label, or nullptr.
GtkMenuItem* item(GtkMenuShell* menu, const std::string& label);
// The menu of the bar's item `title`, or nullptr.
GtkMenuShell* submenu(GtkWindow* window, const std::string& title);
// Chooses the item `label` of the menu `title`, as a click on it would.
bool choose(GtkWindow* window, const std::string& title, const std::string& label);

// Moves the pointer to the middle of the shown widget and clicks there (xdotool).
bool click(GtkWidget* widget);

}  // namespace menu_test
