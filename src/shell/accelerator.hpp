// Keyboard shortcuts as menus write them ("CmdOrCtrl+Shift+H"), parsed once
// so that a backend only maps a checked value to its toolkit.
#pragma once

#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace shell {

struct Accelerator {
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool super = false;
  // "A".."Z", "0".."9", "F1".."F24" or "Home".
  std::string key;

  friend bool operator==(const Accelerator&, const Accelerator&) = default;
};

// Modifiers joined by "+", the key last. Modifier names are case-insensitive:
// CmdOrCtrl / CommandOrControl (Control on this platform), Ctrl / Control,
// Shift, Alt / Option, Super / Cmd / Command / Meta. Letters and key names
// may be given in either case.
Result<Accelerator> parse_accelerator(std::string_view text);

}  // namespace shell
