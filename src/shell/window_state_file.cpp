#include "shell/window_state_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace shell {
namespace {

// At most `limit` bytes; nothing when there are more or a read fails. The
// size is not taken from fstat: the file may change while it is read.
std::optional<std::string> read_up_to(int fd, std::size_t limit) {
  std::string bytes(limit + 1, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  if (filled > limit) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& file, std::size_t limit) {
  // Opening a FIFO without O_NONBLOCK waits for a writer; what it is can
  // only be told safely after the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat info{};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) bytes = read_up_to(fd, limit);
  ::close(fd);
  return bytes;
}

}  // namespace shell
