// Where a download is written, so that it never replaces a file: the chosen
// path is taken at once by an empty placeholder (created exclusively), the
// web engine writes into a private folder beside it, and at the end the file
// takes the placeholder's place only if the placeholder is still ours.
//
// The private folder (".download-XXXXXX") holds an owner file carrying a
// marker only we write, the folder's own inode and the placeholder's, locked
// while its download runs, so that the folders and placeholders a killed run
// left behind can be told from any other file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <variant>

#include "shell/file_moves.hpp"
#include "shell/window.hpp"

namespace shell {

class DownloadTarget;

// A taken destination, or why none could be taken (never Saved).
using Reservation = std::variant<DownloadTarget, DownloadOutcome>;

class DownloadTarget {
 public:
  // Takes `chosen`, creating its folder (with parents) when missing. A name
  // longer than the folder allows is shortened (fit_name); when something is
  // in the way, such as a dangling symbolic link, the next candidate name is
  // taken (next_candidate), so destination() may differ from `chosen`.
  static Reservation reserve(const std::filesystem::path& chosen);

  // Removes the private folders, and the placeholders they name, that runs
  // ended without clean-up (killed) left in `folder`. Leaves everything else
  // whole: those of running downloads, any folder whose owner file lacks the
  // marker or names another folder, and any that holds more than a download
  // writes. Never blocks on what stands there (a FIFO, say).
  static void remove_left_behind(const std::filesystem::path& folder);

  DownloadTarget(DownloadTarget&& other) noexcept;
  DownloadTarget& operator=(DownloadTarget&&) = delete;
  DownloadTarget(const DownloadTarget&) = delete;
  DownloadTarget& operator=(const DownloadTarget&) = delete;
  // Abandons a target that was neither committed nor abandoned.
  ~DownloadTarget();

  const std::filesystem::path& destination() const { return destination_; }
  // Where the engine is told to write.
  std::filesystem::path staging_file() const;

  // Moves the written file to the destination by `moves`. Fails, leaving
  // whatever now stands at the destination untouched, when the placeholder
  // was replaced or written to meanwhile, or the written file is missing;
  // and when the file system has no move that never replaces. A file not
  // ours that a failed commit could not put back stays in the private
  // folder, which is then left in place and never taken for ours again.
  DownloadOutcome commit(const FileMoves& moves = system_file_moves());
  // Removes the private folder and, if still ours and empty, the placeholder.
  void abandon();
  // Why the engine could not write into the private folder, as far as its
  // file system tells: full (less room than `needed` bytes, or none),
  // read-only, or not writable for us.
  DownloadOutcome why_writing_failed(std::uint64_t needed) const;

 private:
  DownloadTarget(std::filesystem::path destination, std::filesystem::path staging, int owner_fd, dev_t dev,
                 ino_t ino);
  bool placeholder_intact() const;
  DownloadOutcome after_swap(const FileMoves& moves, const struct stat& ours);
  DownloadOutcome replace_placeholder(const FileMoves& moves);
  void remove_staging();
  // Keeps the private folder, disowned, for what it holds is not ours.
  void keep_staging();
  void close_staging();

  std::filesystem::path destination_;
  std::filesystem::path staging_;  // empty once committed or abandoned
  int owner_fd_;                   // holds the owner file's lock; -1 once closed
  dev_t placeholder_dev_;
  ino_t placeholder_ino_;
};

}  // namespace shell
