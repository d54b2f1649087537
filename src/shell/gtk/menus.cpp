#include "shell/gtk/menus.hpp"

#include <optional>
#include <utility>

#include "shell/accelerator.hpp"

namespace shell::gtk {
namespace {

struct ItemAction {
  std::shared_ptr<MenuActions> actions;
  const MenuEntry* entry;  // lives in the application's MenuBar
};

bool shown(const MenuEntry& entry) {
  return !(entry.kind == MenuEntry::Kind::Standard &&
           (entry.standard == StandardItem::HideOthers || entry.standard == StandardItem::ShowAll));
}

// The GTK defaults for the standard items that have one.
std::optional<Accelerator> standard_accelerator(StandardItem item) {
  auto ctrl = [](const char* key, bool shift = false) { return Accelerator{true, shift, false, false, key}; };
  switch (item) {
    case StandardItem::Quit: return ctrl("Q");
    case StandardItem::Undo: return ctrl("Z");
    case StandardItem::Redo: return ctrl("Z", true);
    case StandardItem::Cut: return ctrl("X");
    case StandardItem::Copy: return ctrl("C");
    case StandardItem::Paste: return ctrl("V");
    case StandardItem::SelectAll: return ctrl("A");
    case StandardItem::Minimize: return ctrl("M");
    case StandardItem::Fullscreen: return Accelerator{false, false, false, false, "F11"};
    case StandardItem::CloseWindow: return ctrl("W");
    case StandardItem::About:
    case StandardItem::Hide:
    case StandardItem::HideOthers:
    case StandardItem::ShowAll: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Accelerator> accelerator_of(const MenuEntry& entry) {
  if (entry.kind == MenuEntry::Kind::Standard) return standard_accelerator(entry.standard);
  if (entry.accelerator.empty()) return std::nullopt;
  auto parsed = parse_accelerator(entry.accelerator);  // checked by the factory
  if (!parsed) return std::nullopt;
  return parsed.value();
}

guint keyval(const std::string& key) {
  if (key.size() > 1) return GDK_KEY_F1 + static_cast<guint>(std::stoi(key.substr(1)) - 1);
  const char c = key[0];
  return c >= 'A' && c <= 'Z' ? GDK_KEY_a + static_cast<guint>(c - 'A') : GDK_KEY_0 + static_cast<guint>(c - '0');
}

GdkModifierType modifiers(const Accelerator& acc) {
  unsigned mask = 0;
  if (acc.control) mask |= GDK_CONTROL_MASK;
  if (acc.shift) mask |= GDK_SHIFT_MASK;
  if (acc.alt) mask |= GDK_MOD1_MASK;
  if (acc.super) mask |= GDK_SUPER_MASK;
  return static_cast<GdkModifierType>(mask);
}

void chosen(GtkMenuItem*, gpointer data) {
  const auto& action = *static_cast<ItemAction*>(data);
  if (action.entry->kind == MenuEntry::Kind::Own) {
    if (action.actions->own) action.actions->own(action.entry->id);
  } else if (action.actions->standard) {
    action.actions->standard(action.entry->standard);
  }
}

GtkWidget* build_menu(const std::vector<MenuEntry>& entries, GtkAccelGroup* accelerators,
                      const std::shared_ptr<MenuActions>& actions);

GtkWidget* build_item(const MenuEntry& entry, GtkAccelGroup* accelerators, const std::shared_ptr<MenuActions>& actions) {
  GtkWidget* item = gtk_menu_item_new_with_label(entry.label.c_str());
  if (entry.kind == MenuEntry::Kind::Submenu) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), build_menu(entry.children, accelerators, actions));
    return item;
  }
  g_signal_connect_data(item, "activate", G_CALLBACK(chosen), new ItemAction{actions, &entry},
                        [](gpointer data, GClosure*) { delete static_cast<ItemAction*>(data); }, GConnectFlags(0));
  if (auto acc = accelerator_of(entry)) {
    gtk_widget_add_accelerator(item, "activate", accelerators, keyval(acc->key), modifiers(*acc), GTK_ACCEL_VISIBLE);
  }
  return item;
}

GtkWidget* build_menu(const std::vector<MenuEntry>& entries, GtkAccelGroup* accelerators,
                      const std::shared_ptr<MenuActions>& actions) {
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_set_accel_group(GTK_MENU(menu), accelerators);
  bool separator_due = false;  // set by a separator, placed before the next item
  bool any = false;
  for (const MenuEntry& entry : entries) {
    if (!shown(entry)) continue;
    if (entry.kind == MenuEntry::Kind::Separator) {
      separator_due = any;
      continue;
    }
    if (std::exchange(separator_due, false)) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), build_item(entry, accelerators, actions));
    any = true;
  }
  return menu;
}

}  // namespace

GtkWidget* build_menu_bar(const MenuBar& bar, GtkAccelGroup* accelerators, std::shared_ptr<MenuActions> actions) {
  GtkWidget* menu_bar = gtk_menu_bar_new();
  for (const MenuEntry& menu : bar.menus) {
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_bar), build_item(menu, accelerators, actions));
  }
  return menu_bar;
}

}  // namespace shell::gtk
