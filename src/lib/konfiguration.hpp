// The built-in configuration: identity, the embedded pages and their policy.
// Nothing of it is read from anywhere at run time.
#pragma once

#include <string>
#include <string_view>

#include "regeln/portal.hpp"
#include "shell/config.hpp"

namespace zeltir {

inline constexpr std::string_view kProduktname = "ZELTIR HUB";
// The semantic version from the build (the CMake project's VERSION).
extern const std::string_view kVersion;

// Defines no window and grants pages no native command: the portal reaches the
// native side only through the window's hooks.
shell::Config konfiguration();

// The origin of the portal's pages ("https://portal.example", the port only
// when it is not the scheme's default): where the window's documents may come
// from (shell::Config::document_origins).
std::string portal_herkunft(const regeln::Portal& portal);

}  // namespace zeltir
