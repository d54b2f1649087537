/*
 * Limits width and height independently to the room left beside the chrome.
 */
#include "shell/window_fit.hpp"

#include <algorithm>

namespace shell {
namespace {

std::uint32_t fitted(std::uint32_t wanted, std::uint32_t room, std::uint32_t chrome) {
  // The comparison keeps the unsigned subtraction from wrapping when chrome exceeds room.
  return std::min(wanted, room > chrome ? room - chrome : 0);
}

}  // namespace

Size fitted_content_size(Size wanted, Size work_area, Size chrome) {
  return {fitted(wanted.width, work_area.width, chrome.width), fitted(wanted.height, work_area.height, chrome.height)};
}

}  // namespace shell
