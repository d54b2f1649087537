// The desktop's choice between a light and a dark style, as its settings
// portal tells it (org.freedesktop.appearance color-scheme): 0 no
// preference, 1 prefers dark, 2 prefers light.
#pragma once

#include <cstdint>

namespace shell {

inline constexpr const char* kAppearanceNamespace = "org.freedesktop.appearance";
inline constexpr const char* kColorSchemeKey = "color-scheme";

// Whether the windows and pages take their dark style; a value the portal
// does not define counts as no preference, which is light.
bool dark_style(std::uint32_t color_scheme);

}  // namespace shell
