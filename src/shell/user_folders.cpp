/*
 * Prepares the folders in a fixed order, configuration, data, cache, then runtime, and stops at
 * the first that fails; folders made before that stay. The first three are created through
 * make_folder, while the runtime folder is only inspected. Failures become a German sentence built
 * by unusable from an errno value.
 */
#include "shell/user_folders.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "shell/paths.hpp"

namespace shell {
namespace {

// Why a folder cannot be used, after the sentence's subject.
std::string why(int err) {
  // The texts continue the sentence begun in unusable, so each must start with the verb and end
  // without a full stop.
  switch (err) {
    case ENOTDIR:
    case EEXIST: return "ist kein Ordner: an seiner Stelle oder darüber steht eine Datei";
    case EACCES:
    case EPERM:
    case EROFS: return "lässt sich nicht anlegen: es fehlt das Recht, dort zu schreiben";
    case ENOSPC:
    case EDQUOT: return "lässt sich nicht anlegen: der Datenträger ist voll";
    case ENOENT: return "gibt es nicht";
    default: return "lässt sich nicht anlegen";
  }
}

Error unusable(const char* what, const std::filesystem::path& folder, int err) {
  return Error{std::string("der ") + what + " „" + folder.string() + "“ " + why(err)};
}

Status make_folder(const char* what, const std::optional<std::filesystem::path>& folder) {
  if (!folder) return Status::success();  // no home: nothing is kept
  std::error_code error;
  // The return value is no use here, since it is also false for a folder that already exists; only
  // the error code tells of a failure.
  std::filesystem::create_directories(*folder, error);
  if (error) return unusable(what, *folder, error.value());
  if (!std::filesystem::is_directory(*folder, error)) return unusable(what, *folder, ENOTDIR);
  return Status::success();
}

}  // namespace

Status prepare_user_folders(std::string_view identifier) {
  if (Status made = make_folder("Konfigurationsordner", config_folder(identifier)); !made) return made;
  if (Status made = make_folder("Datenordner", data_folder(identifier)); !made) return made;
  if (Status made = make_folder("Cache-Ordner", cache_folder(identifier)); !made) return made;
  // The session's, made by the session: never made here.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset or empty variable is no failure: there is then no runtime folder to check.
  if (runtime == nullptr || runtime[0] == '\0') return Status::success();
  struct stat st {};
  // stat follows symbolic links, so a link to a folder passes.
  if (stat(runtime, &st) != 0) return unusable("Laufzeitordner", runtime, errno);
  if (!S_ISDIR(st.st_mode)) return unusable("Laufzeitordner", runtime, ENOTDIR);
  return Status::success();
}

}  // namespace shell
