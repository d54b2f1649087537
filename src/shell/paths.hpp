// The path service: the user's folders, from the environment and the user
// database. Nothing here creates a folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace shell {

// HOME when it is set and not empty, else the user database's entry for the
// process's user; nothing when neither gives one.
std::optional<std::filesystem::path> home_folder();

// The desktop's download folder when it names one (an absolute path), else
// <home>/Downloads.
std::optional<std::filesystem::path> downloads_folder(const char* desktop_folder);

// The per-user folders of the application `identifier`: $XDG_CONFIG_HOME,
// $XDG_DATA_HOME and $XDG_CACHE_HOME when they hold an absolute path, else
// <home>/.config, <home>/.local/share and <home>/.cache, each followed by
// the identifier.
std::optional<std::filesystem::path> config_folder(std::string_view identifier);
std::optional<std::filesystem::path> data_folder(std::string_view identifier);
std::optional<std::filesystem::path> cache_folder(std::string_view identifier);

}  // namespace shell
