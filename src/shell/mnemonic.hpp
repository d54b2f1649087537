// Which letter of each menu title opens its menu with Alt, so that every
// menu of a bar gets one of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// For each title in order, the byte offset of its first ASCII letter that no
// earlier title took (letters compared without case); nothing when every
// letter of it is taken.
std::vector<std::optional<std::size_t>> mnemonic_positions(const std::vector<std::string>& titles);

}  // namespace shell
