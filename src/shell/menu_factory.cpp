/*
 * Builds menu entries as plain values, each method filling only the fields its kind uses and
 * leaving the rest at their defaults. Refusals come back as an Error in the Result, and entries
 * nest by being moved into their submenu and then into the bar.
 */
#include "shell/menu_factory.hpp"

#include <algorithm>
#include <utility>


namespace shell {

Result<MenuEntry> CheckingMenuFactory::own_item(std::string id, std::string label, std::string accelerator,
                                                std::vector<std::string> more_accelerators) {
  // The message needs the label, so this check comes before the label is moved into the entry.
  if (id.empty()) return Error{"the menu item \"" + label + "\" has no id"};
  MenuEntry entry;
  entry.kind = MenuEntry::Kind::Own;
  entry.id = std::move(id);
  entry.label = std::move(label);
  if (!accelerator.empty()) {
    auto parsed = parse_accelerator(accelerator);
    if (!parsed) return parsed.error();
    entry.accelerator = std::move(parsed.value());
  }
  // The first shortcut that does not parse refuses the whole item. Unlike the shown one, an empty
  // string is not skipped here but goes to the parser.
  for (const std::string& more : more_accelerators) {
    auto parsed = parse_accelerator(more);
    if (!parsed) return parsed.error();
    entry.more_accelerators.push_back(std::move(parsed.value()));
  }
  return entry;
}

Result<MenuEntry> CheckingMenuFactory::standard_item(StandardItem item, std::string label) {
  MenuEntry entry;
  entry.kind = MenuEntry::Kind::Standard;
  entry.standard = item;
  entry.label = std::move(label);
  return entry;
}

Result<MenuEntry> CheckingMenuFactory::separator() {
  MenuEntry entry;
  entry.kind = MenuEntry::Kind::Separator;
  return entry;
}

Result<MenuEntry> CheckingMenuFactory::submenu(std::string title, std::vector<MenuEntry> entries) {
  MenuEntry entry;
  entry.kind = MenuEntry::Kind::Submenu;
  entry.label = std::move(title);
  entry.children = std::move(entries);
  return entry;
}

Result<MenuBar> CheckingMenuFactory::bar(std::vector<MenuEntry> menus) {
  // Only the top level is looked at, not the children. An empty list passes, since all_of is true
  // for it, and gives an empty bar.
  bool only_menus = std::all_of(menus.begin(), menus.end(),
                                [](const MenuEntry& m) { return m.kind == MenuEntry::Kind::Submenu; });
  if (!only_menus) return Error{"the menu bar holds an entry that is not a menu"};
  return MenuBar{std::move(menus)};
}

}  // namespace shell
