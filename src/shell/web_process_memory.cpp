/*
 * Works out a memory limit from two figures: the machine's physical memory and the tightest
 * control-group bound. The group bound comes from the lines of /proc/self/cgroup, each turned into
 * a folder whose bound files are read from there upwards. Nothing is cached, so each call reads
 * the system anew. Reading and arithmetic are separate: the limit functions take plain numbers,
 * and the two-argument bound function takes its text and root from the caller.
 */
#include "shell/web_process_memory.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <vector>

#include "shell/process_memory.hpp"

namespace shell {

namespace {
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kFloorMib = 1024;
constexpr std::uint64_t kCeilingMib = 3 * 1024;
// cgroup v1 writes "no limit" as the largest page-aligned number.
constexpr std::uint64_t kUnboundV1 = std::uint64_t{1} << 62;

// Only a whole decimal number below kUnboundV1 counts as a bound; a missing file, "max" or
// trailing characters give nullopt, so the caller simply passes over that file.
std::optional<std::uint64_t> bound_in(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  if (!(in >> text) || text == "max") return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value >= kUnboundV1) return std::nullopt;
  return value;
}

// The group's folder and the files of its bounds, per line of /proc/self/cgroup:
// "0::/path" for v2, "N:memory:/path" (or "N:cpu,memory:/path") for v1.
struct Group {
  std::filesystem::path folder;
  std::vector<const char*> files;
};

std::optional<Group> memory_group(std::string_view line, const std::filesystem::path& root) {
  const auto first = line.find(':');
  const auto second = line.find(':', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  const std::string_view controllers = line.substr(first + 1, second - first - 1);
  std::string path(line.substr(second + 1));
  if (path.empty() || path.front() != '/') return std::nullopt;
  // Without its leading slash the path is relative; appending an absolute one with operator/ would
  // discard root.
  path.erase(0, 1);
  if (controllers.empty()) return Group{root / path, {"memory.max", "memory.high"}};
  // Compares whole names between commas: for "cpu,memory", at goes from 0 to 4 and matches there;
  // for "cpu" it becomes 4, past the size 3, and the loop ends.
  for (std::size_t at = 0; at <= controllers.size();) {
    const std::size_t end = std::min(controllers.find(',', at), controllers.size());
    if (controllers.substr(at, end - at) == "memory") return Group{root / "memory" / path, {"memory.limit_in_bytes"}};
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::uint64_t web_process_memory_limit_mib(std::uint64_t physical_bytes) {
  // A machine that tells nothing gets the ceiling, as the engine would give it.
  if (physical_bytes == 0) return kCeilingMib;
  const std::uint64_t physical_mib = physical_bytes / kMiB;
  const std::uint64_t share = std::clamp(physical_mib / 4, kFloorMib, kCeilingMib);
  // Half the memory wins over the floor: with 1536 MiB the quarter, 384, is raised to 1024 and
  // then cut to 768. The final 1 keeps a tiny machine from getting a limit of 0.
  return std::max<std::uint64_t>(std::min(share, physical_mib / 2), 1);
}

std::uint64_t web_process_memory_limit_bytes(std::uint64_t physical_bytes, std::optional<std::uint64_t> group_bound) {
  const std::uint64_t machine = web_process_memory_limit_mib(physical_bytes) * kMiB;
  if (!group_bound) return machine;
  return std::max<std::uint64_t>(std::min(machine, *group_bound / 2), kMiB);
}

std::optional<std::uint64_t> control_group_memory_bound(std::string_view proc_self_cgroup,
                                                         const std::filesystem::path& root) {
  std::optional<std::uint64_t> tightest;
  for (std::size_t at = 0; at < proc_self_cgroup.size();) {
    const std::size_t end = std::min(proc_self_cgroup.find('\n', at), proc_self_cgroup.size());
    const auto group = memory_group(proc_self_cgroup.substr(at, end - at), root);
    at = end + 1;
    if (!group) continue;
    // The group's own bound and those of every group above it up to the root.
    for (std::filesystem::path folder = group->folder;; folder = folder.parent_path()) {
      for (const char* file : group->files) {
        if (const auto bound = bound_in(folder / file)) tightest = std::min(tightest.value_or(*bound), *bound);
      }
      // Tested after the reads, so the last folder's own files count too. The relative-path test
      // stops at "/", whose parent is itself.
      if (folder == root || folder == root / "memory" || !folder.has_relative_path()) break;
    }
  }
  return tightest;
}

std::optional<std::uint64_t> control_group_memory_bound() {
  return control_group_memory_bound(proc_file_text("/proc/self/cgroup"), "/sys/fs/cgroup");
}

std::uint64_t physical_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  // Checked before the casts, which would turn sysconf's -1 into a huge number; the 0 leads to the
  // ceiling.
  if (pages <= 0 || page_size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

}  // namespace shell
