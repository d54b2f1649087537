#include "shell/file_moves.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace shell {
namespace {

int result(int returned) { return returned == 0 ? 0 : errno; }

}  // namespace

int FileMoves::exchange(const std::filesystem::path& a, const std::filesystem::path& b) const {
  return result(renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE));
}

int FileMoves::move_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) const {
  return result(renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
}

int FileMoves::link(const std::filesystem::path& from, const std::filesystem::path& to) const {
  return result(::link(from.c_str(), to.c_str()));
}

int FileMoves::rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
  return result(::rename(from.c_str(), to.c_str()));
}

int FileMoves::unlink(const std::filesystem::path& file) const { return result(::unlink(file.c_str())); }

const FileMoves& system_file_moves() {
  static const FileMoves moves;
  return moves;
}

bool move_unsupported(int err) {
  // renameat2 answers EINVAL for a flag the file system lacks; FUSE without
  // its own rename answers so too. link answers EPERM where the file system
  // has no hard links (FAT).
  return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EPERM;
}

int place_without_replacing(const FileMoves& moves, const std::filesystem::path& from,
                            const std::filesystem::path& to) {
  const int moved = moves.move_without_replacing(from, to);
  if (!move_unsupported(moved)) return moved;
  const int linked = moves.link(from, to);
  if (move_unsupported(linked)) return ENOTSUP;
  if (linked != 0) return linked;
  // The second name is what counts; a `from` left over goes with its folder.
  moves.unlink(from);
  return 0;
}

}  // namespace shell
