// Menus: a plain model of the bar, built through a factory that can refuse an
// item (an accelerator it cannot parse, an empty id), so a menu builder can fail.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/accelerator.hpp"
#include "shell/result.hpp"

namespace shell {

// Items whose action and shortcuts the platform provides. The web-view items
// (history, stopping a load, zoom, find, print) act on the window's web view.
enum class StandardItem {
  About, Print, Quit,
  Undo, Redo, Cut, Copy, Paste, SelectAll, Find,
  Back, Forward, StopLoading, CancelDownload, ZoomIn, ZoomOut, ZoomReset,
  Minimize, Fullscreen, CloseWindow,
};

struct MenuEntry {
  enum class Kind { Own, Standard, Separator, Submenu };
  Kind kind = Kind::Separator;
  std::string id;           // Own: reported in MenuEvent
  std::string label;        // Own, Standard, Submenu (its title)
  std::optional<Accelerator> accelerator;      // Own: the shortcut shown, if any
  std::vector<Accelerator> more_accelerators;  // Own: further shortcuts, not shown
  StandardItem standard = StandardItem::About;
  std::vector<MenuEntry> children;  // Submenu
};

struct MenuBar {
  std::vector<MenuEntry> menus;  // each of Kind::Submenu
};

// Creates menu entries, checking each. Used on the main thread while the
// application is built.
class MenuFactory {
 public:
  virtual ~MenuFactory() = default;
  // `more_accelerators` choose the item too, beside the shown `accelerator`;
  // both in the form parse_accelerator reads ("CmdOrCtrl+Shift+H"), the
  // shown one may be empty.
  virtual Result<MenuEntry> own_item(std::string id, std::string label, std::string accelerator,
                                     std::vector<std::string> more_accelerators) = 0;
  virtual Result<MenuEntry> standard_item(StandardItem item, std::string label) = 0;
  virtual Result<MenuEntry> separator() = 0;
  virtual Result<MenuEntry> submenu(std::string title, std::vector<MenuEntry> entries) = 0;
  virtual Result<MenuBar> bar(std::vector<MenuEntry> menus) = 0;
};

struct MenuEvent {
  std::string id;
};

}  // namespace shell
