// Which languages the engine's spell-checking uses: those of the user's
// locale that the system has a dictionary for, German where it names none
// of them, and none (spell-checking off) without a dictionary for either.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace shell {

// The hunspell dictionaries in `folders` by name ("de_DE"): each a .dic
// with its .aff beside it. Sorted, without repeats; a missing folder adds
// none.
std::vector<std::string> installed_dictionaries(const std::vector<std::filesystem::path>& folders);

// The languages to check, best first. `locale_names` are the user's, as
// GLib lists them ("de_AT.UTF-8", "de_AT", "de", "C"): a name with its
// country takes that dictionary, a bare language its own country's
// ("de_DE") or else its first. German when none of them has one.
std::vector<std::string> spelling_languages(const std::vector<std::string>& locale_names,
                                            const std::vector<std::string>& dictionaries);

}  // namespace shell
