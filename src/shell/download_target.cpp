#include "shell/download_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace shell {
namespace {

Error failure(const std::string& what, const std::filesystem::path& path, int err) {
  return Error{what + " " + path.string() + ": " + std::strerror(err)};
}

bool same_empty_file(const std::filesystem::path& path, dev_t dev, ino_t ino) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == dev && st.st_ino == ino &&
         st.st_size == 0;
}

}  // namespace

Result<DownloadTarget> DownloadTarget::reserve(const std::filesystem::path& destination) {
  int fd = open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return failure("cannot take", destination, errno);
  struct stat st {};
  int stat_result = fstat(fd, &st);
  int stat_errno = errno;
  close(fd);
  if (stat_result != 0) {
    unlink(destination.c_str());
    return failure("cannot read", destination, stat_errno);
  }
  std::string pattern = (destination.parent_path() / ".download-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    int err = errno;
    unlink(destination.c_str());
    return failure("cannot make a staging folder beside", destination, err);
  }
  return DownloadTarget(destination, pattern, st.st_dev, st.st_ino);
}

DownloadTarget::DownloadTarget(std::filesystem::path destination, std::filesystem::path staging, dev_t dev,
                               ino_t ino)
    : destination_(std::move(destination)), staging_(std::move(staging)), placeholder_dev_(dev),
      placeholder_ino_(ino) {}

DownloadTarget::DownloadTarget(DownloadTarget&& other) noexcept
    : destination_(std::move(other.destination_)), staging_(std::exchange(other.staging_, {})),
      placeholder_dev_(other.placeholder_dev_), placeholder_ino_(other.placeholder_ino_) {}

DownloadTarget::~DownloadTarget() { abandon(); }

std::filesystem::path DownloadTarget::staging_file() const { return staging_ / "file"; }

bool DownloadTarget::placeholder_intact() const {
  return same_empty_file(destination_, placeholder_dev_, placeholder_ino_);
}

void DownloadTarget::remove_staging() {
  std::error_code ignored;
  std::filesystem::remove_all(staging_, ignored);
  staging_.clear();
}

Status DownloadTarget::commit() {
  if (staging_.empty()) return Error{"the download target is already closed"};
  const std::filesystem::path written = staging_file();
  struct stat st {};
  if (lstat(written.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    abandon();
    return Error{"the downloaded file is missing"};
  }
  Status result;
  // Swapping is atomic: afterwards `written` holds what stood at the
  // destination, and if that is not our placeholder it is swapped back.
  if (renameat2(AT_FDCWD, written.c_str(), AT_FDCWD, destination_.c_str(), RENAME_EXCHANGE) == 0) {
    if (!same_empty_file(written, placeholder_dev_, placeholder_ino_)) {
      renameat2(AT_FDCWD, written.c_str(), AT_FDCWD, destination_.c_str(), RENAME_EXCHANGE);
      result = Error{"another file took " + destination_.string() + " during the download"};
    }
  } else if (errno == ENOENT) {
    // The placeholder is gone; link() still never replaces a file.
    if (link(written.c_str(), destination_.c_str()) != 0) result = failure("cannot save", destination_, errno);
  } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    // A file system without atomic swaps: check, then rename.
    if (!placeholder_intact()) {
      result = Error{"another file took " + destination_.string() + " during the download"};
    } else if (std::rename(written.c_str(), destination_.c_str()) != 0) {
      result = failure("cannot save", destination_, errno);
    }
  } else {
    result = failure("cannot save", destination_, errno);
  }
  remove_staging();
  return result;
}

void DownloadTarget::abandon() {
  if (staging_.empty()) return;
  remove_staging();
  if (placeholder_intact()) unlink(destination_.c_str());
}

}  // namespace shell
