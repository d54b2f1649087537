// Where a download is written, so that it never replaces a file: the chosen
// path is taken at once by an empty placeholder (created exclusively), the
// web engine writes into a private folder beside it, and at the end the file
// takes the placeholder's place only if the placeholder is still ours.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include "shell/result.hpp"

namespace shell {

class DownloadTarget {
 public:
  // Takes `destination`: fails when something is already there or the folder
  // cannot be written. The staging folder is a new hidden folder beside it.
  static Result<DownloadTarget> reserve(const std::filesystem::path& destination);

  DownloadTarget(DownloadTarget&& other) noexcept;
  DownloadTarget& operator=(DownloadTarget&&) = delete;
  DownloadTarget(const DownloadTarget&) = delete;
  DownloadTarget& operator=(const DownloadTarget&) = delete;
  // Abandons a target that was neither committed nor abandoned.
  ~DownloadTarget();

  const std::filesystem::path& destination() const { return destination_; }
  // Where the engine is told to write.
  std::filesystem::path staging_file() const;

  // Moves the written file to the destination. Fails, leaving whatever now
  // stands at the destination untouched, when the placeholder was replaced
  // or written to meanwhile, or the written file is missing.
  Status commit();
  // Removes the staging folder and, if still ours and empty, the placeholder.
  void abandon();

 private:
  DownloadTarget(std::filesystem::path destination, std::filesystem::path staging, dev_t dev, ino_t ino);
  bool placeholder_intact() const;
  void remove_staging();

  std::filesystem::path destination_;
  std::filesystem::path staging_;  // empty once committed or abandoned
  dev_t placeholder_dev_;
  ino_t placeholder_ino_;
};

}  // namespace shell
