// Keyboard shortcuts as menus write them ("CmdOrCtrl+Shift+H"), parsed once
// so that a backend only maps a checked value to its toolkit.
#pragma once

#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace shell {

struct Accelerator {
  // CmdOrCtrl: the platform's own command modifier, Control here and Command
  // on macOS, kept apart from Control so that a backend can tell them apart.
  bool primary = false;
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool super = false;
  // "A".."Z", "0".."9", "F1".."F24" or "Home".
  std::string key;

  friend bool operator==(const Accelerator&, const Accelerator&) = default;
};

// Modifiers joined by "+", the key last. Modifier names are case-insensitive:
// CmdOrCtrl, Ctrl / Control, Shift, Alt, Super. Letters and key names may be
// given in either case.
Result<Accelerator> parse_accelerator(std::string_view text);

}  // namespace shell
