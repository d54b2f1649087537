/*
 * Finds per-user folders by trying the environment first and falling back to a path under the home
 * folder, which itself falls back to the user database. The three application folders share
 * xdg_folder and differ only in variable and subfolder. An empty optional means that no base could
 * be found.
 */
#include "shell/paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace shell {
namespace {

std::optional<std::filesystem::path> home_from_user_database() {
  long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit; 4096 is then only a first guess, which the loop can
  // double eight times to reach 1 MiB.
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 4096);
  passwd entry{};
  passwd* found = nullptr;
  int err = 0;
  // The buffer grows until the entry fits (ERANGE), within reason.
  while ((err = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  // A user without an entry gives err 0 and a null found, so both need checking.
  if (err != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
    return std::nullopt;
  }
  // pw_dir points into buffer, so the path must copy it before the buffer goes.
  return std::filesystem::path(found->pw_dir);
}

std::optional<std::filesystem::path> xdg_folder(const char* variable, const char* under_home,
                                                std::string_view identifier) {
  const char* value = std::getenv(variable);
  // A relative value is ignored: "cfg" leads to <home>/.config/<identifier>, "/srv/cfg" to
  // /srv/cfg/<identifier>.
  if (value != nullptr && value[0] == '/') return std::filesystem::path(value) / identifier;
  auto home = home_folder();
  if (!home) return std::nullopt;
  return *home / under_home / identifier;
}

}  // namespace

std::optional<std::filesystem::path> home_folder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home);
  return home_from_user_database();
}

std::optional<std::filesystem::path> downloads_folder(const char* desktop_folder) {
  if (desktop_folder != nullptr && desktop_folder[0] == '/') return std::filesystem::path(desktop_folder);
  auto home = home_folder();
  if (!home) return std::nullopt;
  return *home / "Downloads";
}

std::optional<std::filesystem::path> config_folder(std::string_view identifier) {
  return xdg_folder("XDG_CONFIG_HOME", ".config", identifier);
}

std::optional<std::filesystem::path> data_folder(std::string_view identifier) {
  return xdg_folder("XDG_DATA_HOME", ".local/share", identifier);
}

std::optional<std::filesystem::path> cache_folder(std::string_view identifier) {
  return xdg_folder("XDG_CACHE_HOME", ".cache", identifier);
}

}  // namespace shell
