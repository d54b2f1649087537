/*
 * Turns the application's menu description into GTK widgets. A builder goes through the titles,
 * gives them their mnemonics and builds the menu below each, calling itself for submenus. An item
 * that can be chosen carries a small record of the shared actions and its own entry, which the
 * activate signal, from a click or a shortcut, brings back to one handler. The description must
 * therefore stay in place, unmoved, as long as the widgets live.
 */
#include "shell/gtk/menus.hpp"

#include <cassert>
#include <utility>
#include <vector>

#include "shell/mnemonic.hpp"

namespace shell::gtk {
namespace {

// One per connected item, deleted with its signal closure. The actions are shared, so they last as
// long as any item does.
struct ItemAction {
  std::shared_ptr<MenuActions> actions;
  const MenuEntry* entry;  // lives in the application's MenuBar
};

struct Key {
  guint keyval;
  GdkModifierType modifiers;
};

constexpr auto kCtrl = GDK_CONTROL_MASK;
constexpr auto kCtrlShift = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
constexpr auto kNone = GdkModifierType(0);

// The desktop's keys for the standard items, the shown one first. Zooming
// answers to the keys browsers use, on the main keys and the keypad.
std::vector<Key> standard_keys(StandardItem item) {
  switch (item) {
    case StandardItem::Print: return {{GDK_KEY_p, kCtrl}};
    case StandardItem::Quit: return {{GDK_KEY_q, kCtrl}};
    case StandardItem::Undo: return {{GDK_KEY_z, kCtrl}};
    // The letter stays in lower case also with Shift, as GTK matches accelerators by the
    // lower-case key.
    case StandardItem::Redo: return {{GDK_KEY_z, kCtrlShift}};
    case StandardItem::Cut: return {{GDK_KEY_x, kCtrl}};
    case StandardItem::Copy: return {{GDK_KEY_c, kCtrl}};
    case StandardItem::Paste: return {{GDK_KEY_v, kCtrl}};
    case StandardItem::SelectAll: return {{GDK_KEY_a, kCtrl}};
    case StandardItem::Find: return {{GDK_KEY_f, kCtrl}};
    case StandardItem::Back: return {{GDK_KEY_Left, GDK_MOD1_MASK}};
    case StandardItem::Forward: return {{GDK_KEY_Right, GDK_MOD1_MASK}};
    case StandardItem::StopLoading: return {{GDK_KEY_Escape, kNone}};
    case StandardItem::ZoomIn: return {{GDK_KEY_plus, kCtrl}, {GDK_KEY_equal, kCtrl}, {GDK_KEY_KP_Add, kCtrl}};
    case StandardItem::ZoomOut: return {{GDK_KEY_minus, kCtrl}, {GDK_KEY_KP_Subtract, kCtrl}};
    case StandardItem::ZoomReset: return {{GDK_KEY_0, kCtrl}, {GDK_KEY_KP_0, kCtrl}};
    case StandardItem::Minimize: return {{GDK_KEY_m, kCtrl}};
    case StandardItem::Fullscreen: return {{GDK_KEY_F11, kNone}};
    case StandardItem::CloseWindow: return {{GDK_KEY_w, kCtrl}};
    case StandardItem::About:
    case StandardItem::CancelDownload: return {};
  }
  assert(false && "every standard item has its case");
  return {};
}

// Takes "Home", a function key, an upper-case letter or a digit; the key must not be empty. "F11"
// gives 11 - 1 = 10 steps from F1, "C" two steps from a, "7" seven from 0. Another long name
// without a number after its first character makes std::stoi throw.
guint keyval(const std::string& key) {
  if (key == "Home") return GDK_KEY_Home;
  if (key.size() > 1) return GDK_KEY_F1 + static_cast<guint>(std::stoi(key.substr(1)) - 1);
  const char c = key[0];
  return c >= 'A' && c <= 'Z' ? GDK_KEY_a + static_cast<guint>(c - 'A') : GDK_KEY_0 + static_cast<guint>(c - '0');
}

GdkModifierType modifiers(const Accelerator& acc) {
  // Primary is Control on this desktop, so an accelerator with both set has the same mask as with
  // one.
  unsigned mask = 0;
  if (acc.primary || acc.control) mask |= GDK_CONTROL_MASK;
  if (acc.shift) mask |= GDK_SHIFT_MASK;
  if (acc.alt) mask |= GDK_MOD1_MASK;
  if (acc.super) mask |= GDK_SUPER_MASK;
  return static_cast<GdkModifierType>(mask);
}

// An own item's shown shortcut first, then the further ones.
std::vector<Key> own_keys(const MenuEntry& entry) {
  std::vector<Key> keys;
  if (entry.accelerator) keys.push_back({keyval(entry.accelerator->key), modifiers(*entry.accelerator)});
  for (const Accelerator& more : entry.more_accelerators) keys.push_back({keyval(more.key), modifiers(more)});
  return keys;
}

// Own items are told by id, standard ones by value; an action that is not set makes the choice do
// nothing.
void chosen(GtkMenuItem*, gpointer data) {
  const auto& action = *static_cast<ItemAction*>(data);
  if (action.entry->kind == MenuEntry::Kind::Own) {
    if (action.actions->own) action.actions->own(action.entry->id);
  } else if (action.actions->standard) {
    action.actions->standard(action.entry->standard);
  }
}

// The title with an underscore before the letter at `position`; its own
// underscores doubled, so they show as themselves.
std::string with_mnemonic(const std::string& title, std::optional<std::size_t> position) {
  // With position 0, "Save_As" becomes "_Save__As": GTK reads the first underscore as the mark and
  // the pair as one plain underscore. Without a position only the doubling is left.
  std::string label;
  for (std::size_t i = 0; i < title.size(); ++i) {
    if (title[i] == '_' || (position && *position == i)) label += '_';
    label += title[i];
  }
  return label;
}

class BarBuilder {
 public:
  BarBuilder(GtkAccelGroup* accelerators, std::shared_ptr<MenuActions> actions)
      : accelerators_(accelerators), actions_(std::move(actions)) {}

  BuiltMenuBar build(const MenuBar& bar) {
    GtkWidget* menu_bar = gtk_menu_bar_new();
    std::vector<std::string> titles;
    for (const MenuEntry& menu : bar.menus) titles.push_back(menu.label);
    const auto positions = mnemonic_positions(titles);
    for (std::size_t i = 0; i < bar.menus.size(); ++i) {
      GtkWidget* title = gtk_menu_item_new_with_mnemonic(with_mnemonic(titles[i], positions[i]).c_str());
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu(bar.menus[i].children));
      gtk_menu_shell_append(GTK_MENU_SHELL(menu_bar), title);
    }
    // The bar is still a floating reference, for the container it is put in to take. The map is
    // moved out, so a builder serves one build.
    return {menu_bar, std::move(standard_items_)};
  }

 private:
  GtkWidget* menu(const std::vector<MenuEntry>& entries) {
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accelerators_);
    bool separator_due = false;  // set by a separator, placed before the next item
    bool any = false;
    for (const MenuEntry& entry : entries) {
      if (entry.kind == MenuEntry::Kind::Separator) {
        // A separator before the first item is forgotten, and one after the last is never placed:
        // separator, A, separator, separator, B, separator gives A, separator, B.
        separator_due = any;
        continue;
      }
      if (std::exchange(separator_due, false)) {
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
      }
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), item(entry));
      any = true;
    }
    return menu;
  }

  GtkWidget* item(const MenuEntry& entry) {
    GtkWidget* item = gtk_menu_item_new_with_label(entry.label.c_str());
    if (entry.kind == MenuEntry::Kind::Submenu) {
      // Opening a submenu is no choice: such an item gets neither handler nor shortcut.
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu(entry.children));
      return item;
    }
    g_signal_connect_data(item, "activate", G_CALLBACK(chosen), new ItemAction{actions_, &entry},
                          [](gpointer data, GClosure*) { delete static_cast<ItemAction*>(data); }, GConnectFlags(0));
    const bool standard = entry.kind == MenuEntry::Kind::Standard;
    // Should a standard item occur twice, the map keeps the first.
    if (standard) standard_items_.emplace(entry.standard, item);
    bool first = true;
    for (const Key& key : standard ? standard_keys(entry.standard) : own_keys(entry)) {
      // Only the first key is drawn beside the label; Ctrl with the keypad's plus zooms in too,
      // unseen.
      gtk_widget_add_accelerator(item, "activate", accelerators_, key.keyval, key.modifiers,
                                 std::exchange(first, false) ? GTK_ACCEL_VISIBLE : GtkAccelFlags(0));
    }
    return item;
  }

  GtkAccelGroup* accelerators_;
  std::shared_ptr<MenuActions> actions_;
  std::map<StandardItem, GtkWidget*> standard_items_;
};

}  // namespace

BuiltMenuBar build_menu_bar(const MenuBar& bar, GtkAccelGroup* accelerators, std::shared_ptr<MenuActions> actions) {
  return BarBuilder(accelerators, std::move(actions)).build(bar);
}

}  // namespace shell::gtk
