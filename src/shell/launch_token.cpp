/*
 * Accepts a launcher's token only when it is non-empty and has no space, control or non-ASCII
 * byte.
 */
#include "shell/launch_token.hpp"

#include <algorithm>

namespace shell {

std::optional<std::string> activation_token(std::optional<std::string_view> value) {
  if (!value || value->empty()) return std::nullopt;
  // Bytes above 0x7f fail whether char is signed (negative) or unsigned.
  if (!std::all_of(value->begin(), value->end(), [](char c) { return c > ' ' && c < 0x7f; })) return std::nullopt;
  return std::string(*value);
}

}  // namespace shell
