/*
 * Reads process and memory figures from /proc, with the parsing of statm and vmstat text kept
 * apart from the reading of the files. The walk over descendants fetches each children list and
 * comm file through proc_file_text(), where a file that cannot be opened counts as empty rather
 * than as an error. OwnResidentMemory instead holds one descriptor and reads it afresh for each
 * figure.
 */
#include "shell/process_memory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>

namespace shell {
namespace {

std::optional<std::uint64_t> number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character that is no digit, so the check of end
  // is what refuses "12kB"; a number too large for 64 bits sets error.
  if (error != std::errc() || text.empty() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The children of every thread of `pid`: a child belongs to the thread that started it.
std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return children;
  while (const dirent* task = readdir(folder)) {
    // Skips "." and ".."; the other entries are thread ids.
    if (task->d_name[0] == '.') continue;
    std::istringstream list(proc_file_text(tasks + "/" + task->d_name + "/children"));
    for (pid_t child = 0; list >> child;) children.push_back(child);
  }
  closedir(folder);
  return children;
}

}  // namespace

std::string proc_file_text(const std::string& path) {
  // Plain reads: a stream's buffer throws when the process ends while it reads.
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return "";
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(file, buffer, sizeof buffer);
    // A read interrupted by a signal is tried again; the end of the file and other errors both
    // keep the text read so far.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(file);
  return text;
}

std::vector<pid_t> processes_named_below(pid_t root, std::string_view name) {
  std::vector<pid_t> found;
  std::vector<pid_t> queue = children_of(root);
  while (!queue.empty()) {
    // Taken from the back, so the walk goes depth first. The root's own name is not compared, as
    // the queue begins with its children.
    const pid_t pid = queue.back();
    queue.pop_back();
    std::string comm = proc_file_text("/proc/" + std::to_string(pid) + "/comm");
    // The kernel ends comm with a newline, which would defeat the comparison with name.
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    if (comm == name) found.push_back(pid);
    for (pid_t child : children_of(pid)) queue.push_back(child);
  }
  return found;
}

std::optional<std::uint64_t> own_resident_bytes_of_statm(std::string_view statm, std::uint64_t page_size) {
  // "size resident shared text lib data dt", in pages; "shared" is the
  // resident part backed by files or shared memory.
  std::uint64_t fields[3] = {};
  for (std::uint64_t& field : fields) {
    const std::size_t start = statm.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    statm.remove_prefix(start);
    // Without a separator after the field find_first_of gives npos, which min turns into the rest
    // of the text.
    const std::size_t end = std::min(statm.find_first_of(" \n"), statm.size());
    const auto value = number(statm.substr(0, end));
    if (!value) return std::nullopt;
    field = *value;
    statm.remove_prefix(end);
  }
  const std::uint64_t resident = fields[1], shared = fields[2];
  // Unsigned subtraction would wrap if shared were the larger, so that case counts as 0. With 500
  // pages resident, 200 shared and 4096-byte pages the result is 1228800.
  return (resident > shared ? resident - shared : 0) * page_size;
}

OwnResidentMemory::OwnResidentMemory(pid_t pid)
    : file_(::open(("/proc/" + std::to_string(pid) + "/statm").c_str(), O_RDONLY | O_CLOEXEC)) {}

OwnResidentMemory::~OwnResidentMemory() {
  if (file_ >= 0) ::close(file_);
}

// The moved-from object is left with -1, so its destructor does not close the descriptor now held
// here.
OwnResidentMemory::OwnResidentMemory(OwnResidentMemory&& other) noexcept : file_(std::exchange(other.file_, -1)) {}

OwnResidentMemory& OwnResidentMemory::operator=(OwnResidentMemory&& other) noexcept {
  if (this != &other) {
    if (file_ >= 0) ::close(file_);
    file_ = std::exchange(other.file_, -1);
  }
  return *this;
}

std::optional<std::uint64_t> OwnResidentMemory::bytes() const {
  static const auto page_size = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  if (file_ < 0) return std::nullopt;
  // Seven numbers of at most twenty digits.
  char text[256];
  ssize_t got = 0;
  do {
    // Reading at offset 0 leaves the file position alone, so each call gets the current figures
    // from the start.
    got = ::pread(file_, text, sizeof text, 0);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return std::nullopt;
  return own_resident_bytes_of_statm(std::string_view(text, static_cast<std::size_t>(got)), page_size);
}

std::uint64_t oom_kills_of_vmstat(std::string_view vmstat) {
  constexpr std::string_view key = "oom_kill ";
  for (std::size_t at = 0; at < vmstat.size();) {
    const std::size_t end = std::min(vmstat.find('\n', at), vmstat.size());
    const std::string_view line = vmstat.substr(at, end - at);
    // The key's trailing space keeps a longer counter name that begins with "oom_kill" from
    // matching.
    if (line.starts_with(key)) return number(line.substr(key.size())).value_or(0);
    at = end + 1;
  }
  return 0;
}

std::uint64_t oom_kills() { return oom_kills_of_vmstat(proc_file_text("/proc/vmstat")); }

}  // namespace shell
