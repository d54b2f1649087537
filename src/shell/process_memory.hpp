// What Linux's /proc tells of processes' memory: which engine processes run
// below a process, how much memory of its own one holds, and how often the
// kernel's out-of-memory killer has acted.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The text of a file under /proc, as far as it could be read; empty when it
// cannot be opened. A process that ends while it is read ends the text early.
std::string proc_file_text(const std::string& path);

// Every process below `root` (children, their children, ...) whose command
// name (/proc/PID/comm, at most 15 bytes) is `name`.
std::vector<pid_t> processes_named_below(pid_t root, std::string_view name);

// The resident memory that is a process's own (anonymous, not file-backed
// or shared), in bytes, from its /proc/PID/statm, which stays open: each
// look is a single read, and a later process that gets the same pid is
// never taken for it.
class OwnResidentMemory {
 public:
  explicit OwnResidentMemory(pid_t pid);
  ~OwnResidentMemory();
  OwnResidentMemory(OwnResidentMemory&& other) noexcept;
  OwnResidentMemory& operator=(OwnResidentMemory&& other) noexcept;
  OwnResidentMemory(const OwnResidentMemory&) = delete;
  OwnResidentMemory& operator=(const OwnResidentMemory&) = delete;

  // Nothing once the process has ended, or when it could not be opened.
  std::optional<std::uint64_t> bytes() const;

 private:
  int file_ = -1;
};
// The same from the text of /proc/PID/statm.
std::optional<std::uint64_t> own_resident_bytes_of_statm(std::string_view statm, std::uint64_t page_size);

// The out-of-memory killer's kills since boot (/proc/vmstat's "oom_kill"), 0 when unknown.
std::uint64_t oom_kills();
std::uint64_t oom_kills_of_vmstat(std::string_view vmstat);

}  // namespace shell
