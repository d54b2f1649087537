/*
 * Replaces a file by filling a temporary file in the same folder and renaming it over the target.
 * The order in replace_file carries the guarantee: the contents are flushed before the rename, so
 * the name never leads to data not yet written out, and the folder is flushed after it. Failures
 * travel back as a Status with the failed step and the system's error text.
 */
#include "shell/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace shell {
namespace {

// Reads errno, so it must be called before any other call can change it.
Error os_error(std::string_view what) {
  return Error{std::string(what) + ": " + std::strerror(errno)};
}

Status write_all(int fd, std::string_view contents) {
  while (!contents.empty()) {
    // write may take only part of the data: if 4 of 10 bytes are taken, the loop goes on with the
    // other 6.
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_error("write");
    }
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status::success();
}

// Makes the rename itself durable.
Status sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return os_error("open folder");
  const bool synced = ::fsync(fd) == 0;
  // The result is built before close, which could overwrite errno.
  const Status result = synced ? Status::success() : Status(os_error("fsync folder"));
  ::close(fd);
  return result;
}

// Writes and flushes the temporary file; on failure the caller removes it.
Status fill(int fd, std::string_view contents) {
  if (Status written = write_all(fd, contents); !written) return written;
  if (::fsync(fd) != 0) return os_error("fsync");
  return Status::success();
}

// Whether `name` is one of our temporary files for `file_name`: what
// mkstemps makes of "<file_name>.XXXXXX.tmp".
bool our_temporary_name(std::string_view name, std::string_view file_name) {
  constexpr std::string_view kSuffix = ".tmp";
  constexpr std::size_t kRandom = 6;
  // For "state.json" this is 10 + 1 + 6 + 4 = 21, as in "state.json.aB3xY9.tmp". The exact length
  // also keeps the index and substr below in range.
  if (name.size() != file_name.size() + 1 + kRandom + kSuffix.size()) return false;
  if (!name.starts_with(file_name) || name[file_name.size()] != '.' || !name.ends_with(kSuffix)) return false;
  const std::string_view random = name.substr(file_name.size() + 1, kRandom);
  return std::all_of(random.begin(), random.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// Removes the temporary files that saves killed before their rename left in
// `folder`. Only regular files of that name are ours.
void remove_stale_temporaries(const std::filesystem::path& folder, std::string_view file_name) {
  std::error_code ec;
  // An error ends the scan quietly, since leftovers must not turn a finished save into a failed
  // one.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!our_temporary_name(it->path().filename().native(), file_name)) continue;
    std::error_code kind;
    // symlink_status does not follow links, so a symbolic link with a matching name is left alone.
    if (it->symlink_status(kind).type() == std::filesystem::file_type::regular) ::unlink(it->path().c_str());
  }
}

}  // namespace

Status replace_file(const std::filesystem::path& file, std::string_view contents) {
  // A bare file name has an empty parent path, which could not be opened as a folder later.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Error{"create folder: " + ec.message()};

  const std::string suffix = ".tmp";
  std::string temp = (folder / (file.filename().string() + ".XXXXXX" + suffix)).string();
  // mkstemps replaces the X's inside temp itself, so from here on temp holds the real name that
  // rename and unlink need.
  const int fd = ::mkstemps(temp.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return os_error("create temporary file");

  Status filled = fill(fd, contents);
  // close runs in every case, but its error counts only if nothing failed earlier, so the first
  // error is the one reported.
  if (::close(fd) != 0 && filled) filled = os_error("close");
  if (filled && ::rename(temp.c_str(), file.c_str()) != 0) filled = os_error("rename");
  if (!filled) {
    ::unlink(temp.c_str());
    return filled;
  }
  // By now this save's own temporary file has been renamed, so the scan cannot remove it.
  remove_stale_temporaries(folder, file.filename().native());
  return sync_folder(folder);
}

}  // namespace shell
