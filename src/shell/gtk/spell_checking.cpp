/*
 * Matches the user's locale names against the hunspell dictionaries found on disk and hands the
 * resulting languages to the web context. If none match, the context is left untouched.
 */
#include "shell/gtk/spell_checking.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "shell/spelling_languages.hpp"

namespace shell::gtk {
namespace {

// Where the engine's spell checker (Enchant, through hunspell) looks for
// dictionaries: the user's own, then the system's data folders.
std::vector<std::filesystem::path> dictionary_folders() {
  std::vector<std::filesystem::path> folders{std::filesystem::path(g_get_user_config_dir()) / "enchant" / "hunspell"};
  for (const gchar* const* data = g_get_system_data_dirs(); *data; ++data) {
    folders.push_back(std::filesystem::path(*data) / "hunspell");
  }
  return folders;
}

// GLib lists the preferred name first and adds the shorter variants: de_DE.UTF-8 also yields
// de_DE, de.UTF-8 and de, then C.
std::vector<std::string> locale_names() {
  std::vector<std::string> names;
  for (const gchar* const* name = g_get_language_names(); *name; ++name) names.emplace_back(*name);
  return names;
}

}  // namespace

void enable_spell_checking(WebKitWebContext* context) {
  const std::vector<std::string> languages = spelling_languages(locale_names(), installed_dictionaries(dictionary_folders()));
  if (languages.empty()) return;
  std::vector<const gchar*> list;
  // The list only borrows the strings, so `languages` must outlive the call below; the null marks
  // its end.
  for (const std::string& language : languages) list.push_back(language.c_str());
  list.push_back(nullptr);
  webkit_web_context_set_spell_checking_languages(context, list.data());
  webkit_web_context_set_spell_checking_enabled(context, TRUE);
}

}  // namespace shell::gtk
