// How much memory a page's web process may take before the engine ends it. A
// page that allocates without bound would otherwise grow until the kernel's
// out-of-memory killer acts, which on a desktop may end any program first.
#pragma once

#include <cstdint>

namespace shell {

// The limit in MiB for a machine with `physical_bytes` of memory: a quarter
// of it, at least 1 GiB (no portal page needs less to work), at most 3 GiB
// (none needs more), and never more than half of a small machine's memory.
std::uint64_t web_process_memory_limit_mib(std::uint64_t physical_bytes);

// This machine's physical memory in bytes; 0 when it cannot be told.
std::uint64_t physical_memory_bytes();

}  // namespace shell
