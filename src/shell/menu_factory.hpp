// The menu factory every backend hands to the menu builder: it refuses an own
// item without id or with a shortcut that does not parse, and a bar entry
// that is not a menu.
#pragma once

#include "shell/menu.hpp"

namespace shell {

class CheckingMenuFactory final : public MenuFactory {
 public:
  Result<MenuEntry> own_item(std::string id, std::string label, std::string accelerator,
                             std::vector<std::string> more_accelerators) override;
  Result<MenuEntry> standard_item(StandardItem item, std::string label) override;
  Result<MenuEntry> separator() override;
  Result<MenuEntry> submenu(std::string title, std::vector<MenuEntry> entries) override;
  Result<MenuBar> bar(std::vector<MenuEntry> menus) override;
};

}  // namespace shell
