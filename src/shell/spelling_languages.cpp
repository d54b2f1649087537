/*
 * Matches the user's locale names against the dictionary files found on disk. Each locale name is
 * stripped of its codeset and modifier, then looked up either exactly, when it has a country, or
 * by language. The order of the locale names carries over to the result, and the fallback language
 * is tried only when no name found a dictionary.
 */
#include "shell/spelling_languages.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

namespace shell {
namespace {

constexpr const char* kFallbackLanguage = "de";

// "de_AT.UTF-8@euro" -> "de_AT"; "C" and "POSIX" name no language.
std::string without_codeset(const std::string& name) {
  const std::string bare = name.substr(0, name.find_first_of(".@"));
  return bare == "C" || bare == "POSIX" ? std::string() : bare;
}

std::string upper(std::string text) {
  // The unsigned char parameter matters: toupper is undefined for negative values other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The dictionary for a bare language: its own country's ("de" -> "de_DE"),
// else the first of that language.
std::optional<std::string> for_language(const std::string& language, const std::vector<std::string>& dictionaries) {
  // A guess that fails for some languages: "en" gives "en_EN", and without such a dictionary the
  // first "en_" entry is taken, "en_AU" before "en_GB" in a sorted list.
  const std::string own = language + "_" + upper(language);
  if (std::find(dictionaries.begin(), dictionaries.end(), own) != dictionaries.end()) return own;
  for (const std::string& dictionary : dictionaries) {
    // The underscore keeps a short code from matching a longer one that begins with the same
    // letters.
    if (dictionary.starts_with(language + "_")) return dictionary;
  }
  return std::nullopt;
}

std::optional<std::string> dictionary_for(const std::string& locale_name, const std::vector<std::string>& dictionaries) {
  const std::string name = without_codeset(locale_name);
  if (name.empty()) return std::nullopt;
  if (name.find('_') == std::string::npos) return for_language(name, dictionaries);
  if (std::find(dictionaries.begin(), dictionaries.end(), name) != dictionaries.end()) return name;
  // No other country is tried here: "de_AT" without its dictionary gives nothing, and a later bare
  // "de" may still find "de_DE".
  return std::nullopt;
}

}  // namespace

std::vector<std::string> installed_dictionaries(const std::vector<std::filesystem::path>& folders) {
  std::vector<std::string> found;
  for (const auto& folder : folders) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::filesystem::path& path = entry.path();
      if (path.extension() != ".dic") continue;
      std::filesystem::path affixes = path;
      affixes.replace_extension(".aff");
      std::error_code ignored;
      if (std::filesystem::is_regular_file(path, ignored) && std::filesystem::is_regular_file(affixes, ignored)) {
        found.push_back(path.stem().string());
      }
    }
  }
  std::sort(found.begin(), found.end());
  // unique drops only neighbouring repeats, so the sort must come first.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<std::string> spelling_languages(const std::vector<std::string>& locale_names,
                                            const std::vector<std::string>& dictionaries) {
  std::vector<std::string> languages;
  for (const std::string& locale_name : locale_names) {
    const auto dictionary = dictionary_for(locale_name, dictionaries);
    // "de_DE.UTF-8", "de_DE" and "de" can all lead to "de_DE", which is kept once, at its first
    // place.
    if (dictionary && std::find(languages.begin(), languages.end(), *dictionary) == languages.end()) {
      languages.push_back(*dictionary);
    }
  }
  if (languages.empty()) {
    if (auto german = for_language(kFallbackLanguage, dictionaries)) languages.push_back(*german);
  }
  return languages;
}

}  // namespace shell
