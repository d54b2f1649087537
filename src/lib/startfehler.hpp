// The reason of a failed start in the user's words: the shell says what kind
// of failure it met and what it is about, the application words it.
#pragma once

#include <string>

#include "shell/result.hpp"

namespace zeltir {

// The German reason, as it follows "ZELTIR HUB konnte nicht gestartet werden: ".
// A failure of no kind the user can act on keeps the shell's detail.
std::string startfehler(const shell::Error& fehler);

}  // namespace zeltir
