// How much memory a page's web process may take before it is ended. A page
// that allocates without bound would otherwise grow until the kernel's
// out-of-memory killer acts, which on a desktop may end any program first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace shell {

// The limit in MiB for a machine with `physical_bytes` of memory: a quarter
// of it, at least 1 GiB (no portal page needs less to work), at most 3 GiB
// (none needs more), and never more than half of a small machine's memory.
std::uint64_t web_process_memory_limit_mib(std::uint64_t physical_bytes);

// The limit in bytes where the session also bounds the memory of the
// control group the application runs in: at most half of that bound, which
// the application, its other processes and often the whole session share,
// so that the page is ended before the kernel ends whatever it picks.
std::uint64_t web_process_memory_limit_bytes(std::uint64_t physical_bytes, std::optional<std::uint64_t> group_bound);

// The tightest memory bound of the control group in `proc_self_cgroup` (the
// text of /proc/self/cgroup) and every group above it, read under `root`
// (where the hierarchies are mounted): memory.max and memory.high of cgroup
// v2, memory.limit_in_bytes of v1's memory controller. nullopt when none is set.
std::optional<std::uint64_t> control_group_memory_bound(std::string_view proc_self_cgroup,
                                                         const std::filesystem::path& root);

// This process's: /proc/self/cgroup under /sys/fs/cgroup.
std::optional<std::uint64_t> control_group_memory_bound();

// This machine's physical memory in bytes; 0 when it cannot be told.
std::uint64_t physical_memory_bytes();

}  // namespace shell
