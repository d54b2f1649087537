/*
 * Compares for equality with 1, so unknown values fall to light.
 */
#include "shell/desktop_style.hpp"

namespace shell {

bool dark_style(std::uint32_t color_scheme) { return color_scheme == 1; }

}  // namespace shell
