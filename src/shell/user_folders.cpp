#include "shell/user_folders.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "shell/paths.hpp"

namespace shell {
namespace {

FolderFault fault_of(int err) {
  switch (err) {
    case ENOTDIR:
    case EEXIST: return FolderFault::NotAFolder;
    case EACCES:
    case EPERM:
    case EROFS: return FolderFault::NotPermitted;
    case ENOSPC:
    case EDQUOT: return FolderFault::DiskFull;
    case ENOENT: return FolderFault::Missing;
    default: return FolderFault::NotMade;
  }
}

Error unusable(UserFolder which, const std::filesystem::path& folder, int err) {
  return Error{.message = "the folder " + folder.string() + " cannot be used: " + std::strerror(err),
               .kind = ErrorKind::FolderUnusable,
               .subject = folder.string(),
               .folder = which,
               .fault = fault_of(err)};
}

Status make_folder(UserFolder what, const std::optional<std::filesystem::path>& folder) {
  if (!folder) return Status::success();  // no home: nothing is kept
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) return unusable(what, *folder, error.value());
  if (!std::filesystem::is_directory(*folder, error)) return unusable(what, *folder, ENOTDIR);
  return Status::success();
}

}  // namespace

Status prepare_user_folders(std::string_view identifier) {
  if (Status made = make_folder(UserFolder::Configuration, config_folder(identifier)); !made) return made;
  if (Status made = make_folder(UserFolder::Data, data_folder(identifier)); !made) return made;
  if (Status made = make_folder(UserFolder::Cache, cache_folder(identifier)); !made) return made;
  // The session's, made by the session: never made here.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') return Status::success();
  struct stat st {};
  if (stat(runtime, &st) != 0) return unusable(UserFolder::Runtime, runtime, errno);
  if (!S_ISDIR(st.st_mode)) return unusable(UserFolder::Runtime, runtime, ENOTDIR);
  return Status::success();
}

}  // namespace shell
