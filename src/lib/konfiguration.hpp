// The built-in configuration: identity, the embedded pages and their policy.
// Nothing of it is read from anywhere at run time.
#pragma once

#include <string_view>

#include "shell/config.hpp"

namespace zeltir {

inline constexpr std::string_view kProduktname = "ZELTIR HUB";
// The semantic version from the build (the CMake project's VERSION).
extern const std::string_view kVersion;

// Defines no window and grants pages no native command: the portal reaches the
// native side only through the window's hooks.
shell::Config konfiguration();

}  // namespace zeltir
