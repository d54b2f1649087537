// The file system's moves a download's commit is made of, behind a seam so
// that tests can give it a file system that lacks some of them, or that
// fails, or that another program writes to, at a chosen step.
#pragma once

#include <filesystem>

namespace shell {

// Each move returns 0, or the errno of its failure. The system's moves are
// Linux's: renameat2, link, rename.
class FileMoves {
 public:
  virtual ~FileMoves() = default;
  // Swaps the two names atomically (RENAME_EXCHANGE); both must exist.
  virtual int exchange(const std::filesystem::path& a, const std::filesystem::path& b) const;
  // Moves `from` to `to` unless something stands at `to` (RENAME_NOREPLACE).
  virtual int move_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // A second name for `from`; never replaces anything at `to`.
  virtual int link(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // Moves `from` to `to`, replacing what stands there: only for a `to` in
  // a folder of ours.
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
  virtual int unlink(const std::filesystem::path& file) const;
};

const FileMoves& system_file_moves();

// Whether a move's errno says the file system does not have that move.
bool move_unsupported(int err);

// Moves `from` to `to` in one folder without ever replacing what stands at
// `to` (then EEXIST): by RENAME_NOREPLACE, or where the file system lacks it,
// by link and unlink. ENOTSUP when the file system has neither.
int place_without_replacing(const FileMoves& moves, const std::filesystem::path& from,
                            const std::filesystem::path& to);

}  // namespace shell
