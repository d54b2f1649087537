// Between a toolkit's logical pixels and the physical (device) pixels the
// window-state store counts in: physical = logical × scale factor. A scale
// below 1 counts as 1.
#pragma once

#include <cstdint>

namespace shell {

// A place, clamped to the store's signed 32-bit range.
std::int32_t physical(int logical, int scale);
// A length, clamped to the store's unsigned 32-bit range.
std::uint32_t physical_length(int logical, int scale);
int logical(std::int32_t physical, int scale);
// A toolkit refuses an empty window: a length is at least one pixel.
int logical_length(std::uint32_t physical, int scale);

}  // namespace shell
