#include "shell/download_target.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "shell/destination_name.hpp"
#include "shell/file_moves.hpp"

namespace shell {
namespace {

constexpr const char* kStagingPrefix = ".download-";
constexpr const char* kOwnerFile = "owner";
// Where a commit without atomic swaps moves the placeholder to check it. Not
// among the names a clean-up removes: what stands there may be another's.
constexpr const char* kTakenPlaceholder = "placeholder";
// More candidates than freier_zielpfad tries: each was in the way of the last.
constexpr int kMostCandidates = 1000;

DownloadOutcome outcome_of(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT: return DownloadOutcome::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTDIR: return DownloadOutcome::FolderNotWritable;
    default: return DownloadOutcome::Failed;
  }
}

// How placing the file ended: a name taken meanwhile (EEXIST), or a file
// system with no move that never replaces (ENOTSUP), is the general failure.
DownloadOutcome placed(int err) { return err == 0 ? DownloadOutcome::Saved : outcome_of(err); }

bool same_empty_file(const std::filesystem::path& path, dev_t dev, ino_t ino) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == dev && st.st_ino == ino &&
         st.st_size == 0;
}

std::size_t name_limit(const std::filesystem::path& folder) {
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// Creates the placeholder under the first name that is free when it is made.
int create_placeholder(std::filesystem::path& destination) {
  const std::filesystem::path folder = destination.parent_path();
  const std::size_t limit = name_limit(folder);
  std::string name = fit_name(destination.filename().string(), limit);
  for (int tries = 1;; ++tries) {
    destination = folder / name;
    // O_NOFOLLOW: a symbolic link in the way is in the way, even a dangling one.
    const int fd = open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || tries == kMostCandidates) return fd;
    name = fit_name(next_candidate(name), limit);
  }
}

// The owner file's first word, which only we write: a folder whose owner file
// does not begin with it is not ours, whatever else it holds.
constexpr const char* kMarker = "zeltir-hub-download";

// The owner file: the marker, the private folder's and the placeholder's
// device and inode, and the placeholder's name, locked. Both inodes tie it to
// the very folder and placeholder made with it: a copy has others.
int create_owner(const std::filesystem::path& staging, const struct stat& folder, const std::filesystem::path& destination,
                 const struct stat& placeholder) {
  const std::filesystem::path owner = staging / kOwnerFile;
  const int fd = open(owner.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  const std::string text = std::string(kMarker) + " " + std::to_string(folder.st_dev) + " " +
                           std::to_string(folder.st_ino) + " " + std::to_string(placeholder.st_dev) + " " +
                           std::to_string(placeholder.st_ino) + " " + destination.filename().string() + "\n";
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    const int err = errno;
    close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

constexpr const char* kWritten[] = {"file", "file.wkdownload", kOwnerFile};
// More than any owner file we write: a longer one is not ours.
constexpr std::size_t kOwnerMost = 512;

// What an owner file names, when it is one of ours.
struct Owner {
  unsigned long long folder_dev = 0, folder_ino = 0, placeholder_dev = 0, placeholder_ino = 0;
  std::string name;
};

std::optional<Owner> parse_owner(const std::string& text) {
  std::istringstream in(text);
  std::string marker;
  Owner owner;
  if (!(in >> marker >> owner.folder_dev >> owner.folder_ino >> owner.placeholder_dev >> owner.placeholder_ino) ||
      marker != kMarker || in.get() != ' ' || !std::getline(in, owner.name) || in.peek() != EOF) {
    return std::nullopt;
  }
  if (owner.name.empty() || owner.name.find('/') != std::string::npos || owner.name == "." || owner.name == "..") {
    return std::nullopt;
  }
  return owner;
}

// The owner file's text, read from `fd` up to kOwnerMost bytes; nothing when
// it is longer or cannot be read.
std::optional<std::string> read_owner(int fd) {
  std::string text;
  char buffer[kOwnerMost + 1];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return text;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kOwnerMost) return std::nullopt;
  }
}

// Holds only what a download puts there, each a regular file of ours.
bool only_download_files(const std::filesystem::path& staging) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(staging, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(std::begin(kWritten), std::end(kWritten), name) == std::end(kWritten)) return false;
    struct stat st {};
    if (lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) return false;
  }
  return !error;
}

// A private folder that a run left behind: ours (its owner file a regular
// file carrying our marker and this very folder's inode), its owner file
// unlocked, and nothing in it that a download does not write. Anything else
// is left whole. The owner file is opened without blocking and without
// following a link: a FIFO or a link in its place must not hold up the start.
void remove_if_left_behind(const std::filesystem::path& folder, const std::filesystem::path& staging) {
  struct stat st {};
  if (lstat(staging.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return;
  const std::filesystem::path owner_file = staging / kOwnerFile;
  const int fd = open(owner_file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat owner_st {};
  // Locked: its download still runs.
  if (fstat(fd, &owner_st) == 0 && S_ISREG(owner_st.st_mode) && owner_st.st_uid == getuid() &&
      flock(fd, LOCK_EX | LOCK_NB) == 0) {
    const std::optional<std::string> text = read_owner(fd);
    const std::optional<Owner> owner = text ? parse_owner(*text) : std::nullopt;
    if (owner && owner->folder_dev == st.st_dev && owner->folder_ino == st.st_ino && only_download_files(staging)) {
      const std::filesystem::path placeholder = folder / owner->name;
      if (same_empty_file(placeholder, static_cast<dev_t>(owner->placeholder_dev),
                          static_cast<ino_t>(owner->placeholder_ino))) {
        unlink(placeholder.c_str());
      }
      for (const char* written : kWritten) unlink((staging / written).c_str());
      rmdir(staging.c_str());
    }
  }
  close(fd);
}

}  // namespace

Reservation DownloadTarget::reserve(const std::filesystem::path& chosen) {
  std::error_code folder_error;
  std::filesystem::create_directories(chosen.parent_path(), folder_error);
  if (folder_error) {
    const DownloadOutcome why = outcome_of(folder_error.value());
    return why == DownloadOutcome::Failed ? DownloadOutcome::FolderNotWritable : why;
  }
  std::filesystem::path destination = chosen;
  const int fd = create_placeholder(destination);
  if (fd < 0) return outcome_of(errno);
  struct stat st {};
  const int stat_result = fstat(fd, &st);
  const int stat_errno = errno;
  close(fd);
  if (stat_result != 0) {
    unlink(destination.c_str());
    return outcome_of(stat_errno);
  }
  std::string staging = (destination.parent_path() / (std::string(kStagingPrefix) + "XXXXXX")).string();
  if (mkdtemp(staging.data()) == nullptr) {
    const int err = errno;
    unlink(destination.c_str());
    return outcome_of(err);
  }
  struct stat folder_st {};
  const int owner_fd = lstat(staging.c_str(), &folder_st) == 0 ? create_owner(staging, folder_st, destination, st) : -1;
  if (owner_fd < 0) {
    const int err = errno;
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
    unlink(destination.c_str());
    return outcome_of(err);
  }
  return DownloadTarget(destination, staging, owner_fd, st.st_dev, st.st_ino);
}

void DownloadTarget::remove_left_behind(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().filename().string().starts_with(kStagingPrefix)) remove_if_left_behind(folder, entry.path());
  }
}

DownloadTarget::DownloadTarget(std::filesystem::path destination, std::filesystem::path staging, int owner_fd,
                               dev_t dev, ino_t ino)
    : destination_(std::move(destination)), staging_(std::move(staging)), owner_fd_(owner_fd), placeholder_dev_(dev),
      placeholder_ino_(ino) {}

DownloadTarget::DownloadTarget(DownloadTarget&& other) noexcept
    : destination_(std::move(other.destination_)), staging_(std::exchange(other.staging_, {})),
      owner_fd_(std::exchange(other.owner_fd_, -1)), placeholder_dev_(other.placeholder_dev_),
      placeholder_ino_(other.placeholder_ino_) {}

DownloadTarget::~DownloadTarget() { abandon(); }

std::filesystem::path DownloadTarget::staging_file() const { return staging_ / "file"; }

bool DownloadTarget::placeholder_intact() const {
  return same_empty_file(destination_, placeholder_dev_, placeholder_ino_);
}

void DownloadTarget::remove_staging() {
  if (staging_.empty()) return;  // kept
  const std::filesystem::path staging = staging_;
  // The owner file is closed first: FUSE keeps a removed file that is still
  // open under a hidden name in its folder, which would then stay.
  close_staging();
  std::error_code ignored;
  std::filesystem::remove_all(staging, ignored);
}

void DownloadTarget::close_staging() {
  staging_.clear();
  if (owner_fd_ >= 0) close(owner_fd_);
  owner_fd_ = -1;
}

DownloadOutcome DownloadTarget::commit(const FileMoves& moves) {
  if (staging_.empty()) return DownloadOutcome::Failed;  // already closed
  const std::filesystem::path written = staging_file();
  struct stat st {};
  if (lstat(written.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    abandon();
    return DownloadOutcome::Failed;
  }
  DownloadOutcome result = DownloadOutcome::Failed;
  const int swapped = moves.exchange(written, destination_);
  if (swapped == 0) {
    result = after_swap(moves, st);
  } else if (swapped == ENOENT) {
    // The placeholder is gone: the name is free for whoever comes first.
    result = placed(place_without_replacing(moves, written, destination_));
  } else if (move_unsupported(swapped)) {
    result = replace_placeholder(moves);
  } else {
    result = outcome_of(swapped);
  }
  remove_staging();
  return result;
}

// Swapping is atomic: `written` now holds what stood at the destination. If
// that is not our placeholder it goes back, and if the swap back fails, or
// brings back anything but our own file, what `written` holds is not ours.
DownloadOutcome DownloadTarget::after_swap(const FileMoves& moves, const struct stat& ours) {
  const std::filesystem::path written = staging_file();
  if (same_empty_file(written, placeholder_dev_, placeholder_ino_)) return DownloadOutcome::Saved;
  struct stat back {};
  if (moves.exchange(written, destination_) != 0 || lstat(written.c_str(), &back) != 0 ||
      back.st_dev != ours.st_dev || back.st_ino != ours.st_ino) {
    keep_staging();
  }
  return DownloadOutcome::Failed;  // another file took the destination
}

// A file system without atomic swaps: the placeholder is moved into the
// private folder, where nobody else writes, and checked there; then the file
// takes the free name by a move that never replaces. What else was taken in
// the moment between the first check and the move goes back the same way,
// or stays in the private folder when something new took the name meanwhile.
DownloadOutcome DownloadTarget::replace_placeholder(const FileMoves& moves) {
  if (!placeholder_intact()) return DownloadOutcome::Failed;
  const std::filesystem::path taken = staging_ / kTakenPlaceholder;
  const int took = moves.rename(destination_, taken);
  if (took != 0 && took != ENOENT) return outcome_of(took);
  if (took == 0 && !same_empty_file(taken, placeholder_dev_, placeholder_ino_)) {
    if (place_without_replacing(moves, taken, destination_) != 0) keep_staging();
    return DownloadOutcome::Failed;
  }
  return placed(place_without_replacing(moves, staging_file(), destination_));
}

// The private folder holds a file that is not ours: it stays, and without
// its owner file, so that no clean-up at a later start takes it for ours.
void DownloadTarget::keep_staging() {
  unlink((staging_ / kOwnerFile).c_str());
  close_staging();
}

DownloadOutcome DownloadTarget::why_writing_failed(std::uint64_t needed) const {
  struct statvfs fs {};
  if (statvfs(staging_.c_str(), &fs) != 0) return outcome_of(errno);
  if ((fs.f_flag & ST_RDONLY) != 0) return DownloadOutcome::FolderNotWritable;
  if (fs.f_bavail == 0 || static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize < needed) {
    return DownloadOutcome::DiskFull;
  }
  if (access(staging_.c_str(), W_OK) != 0) return DownloadOutcome::FolderNotWritable;
  return DownloadOutcome::Failed;
}

void DownloadTarget::abandon() {
  if (staging_.empty()) return;
  remove_staging();
  if (placeholder_intact()) unlink(destination_.c_str());
}

}  // namespace shell
