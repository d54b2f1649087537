/*
 * Checks how spelling languages are chosen from locale names and the dictionaries at hand, and how
 * those dictionaries are found in folders. The choice is tested on plain lists of names, without
 * touching the disk. The search runs on temporary folders filled with matching, incomplete and
 * misleading files.
 */
#include "shell/spelling_languages.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/temp_folder.hpp"

namespace {

using Names = std::vector<std::string>;

struct LanguagesCase {
  const char* name;
  Names locale;
  Names dictionaries;
  Names languages;
};

class SpellingLanguages : public testing::TestWithParam<LanguagesCase> {};

TEST_P(SpellingLanguages, AreTheLocalesWithADictionaryElseGerman) {
  EXPECT_EQ(shell::spelling_languages(GetParam().locale, GetParam().dictionaries), GetParam().languages);
}

// de_AT stands before de_DE on purpose: a bare de must still pick de_DE, so taking the first
// German entry would fail.
const Names kGerman{"de_AT", "de_DE", "en_US"};

// The result follows the locale's order and names each dictionary once. With de_AT.UTF-8, de_AT
// and de, the first two give de_AT and the bare de adds de_DE. en_GB has no dictionary, so it
// falls to en_US. German steps in only when no locale name finds anything, and the result is empty
// when German is missing too.
INSTANTIATE_TEST_SUITE_P(
    Spelling, SpellingLanguages,
    testing::Values(
        LanguagesCase{"german_locale", {"de_DE.UTF-8", "de_DE", "de.UTF-8", "de", "C"}, kGerman, {"de_DE"}},
        LanguagesCase{"country_of_its_own", {"de_AT.UTF-8", "de_AT", "de", "C"}, kGerman, {"de_AT", "de_DE"}},
        LanguagesCase{"country_without_dictionary_takes_its_language", {"de_CH.UTF-8", "de_CH", "de", "C"}, kGerman,
                      {"de_DE"}},
        LanguagesCase{"language_without_its_own_country", {"fr_BE", "fr"}, {"fr_FR", "nl_BE"}, {"fr_FR"}},
        LanguagesCase{"bare_language_first_of_its_kind", {"de"}, {"de_BE", "de_LU"}, {"de_BE"}},
        LanguagesCase{"several_languages_in_order", {"en_GB", "en", "de_DE", "de"}, kGerman, {"en_US", "de_DE"}},
        LanguagesCase{"codeset_and_modifier_go", {"de_DE@euro", "de_DE.ISO-8859-15@euro"}, kGerman, {"de_DE"}},
        LanguagesCase{"c_locale_gets_german", {"C.UTF-8", "C", "POSIX"}, kGerman, {"de_DE"}},
        LanguagesCase{"no_dictionary_for_the_locale_gets_german", {"fr_FR", "fr", "C"}, kGerman, {"de_DE"}},
        LanguagesCase{"german_of_any_country", {"C"}, {"de_LU", "en_US"}, {"de_LU"}},
        LanguagesCase{"nothing_without_german_or_own", {"fr_FR", "fr", "C"}, {"en_US"}, {}},
        LanguagesCase{"nothing_without_any_dictionary", {"de_DE", "de"}, {}, {}},
        LanguagesCase{"no_locale_names", {}, kGerman, {"de_DE"}}),
    zeltir::test::CaseName{});

// A language counts only if one folder holds both its .dic and .aff file: en_US lacks the affixes
// and fr_FR the words.
TEST(InstalledDictionaries, AreTheDicFilesWithTheirAffixes) {
  zeltir::test::TempFolder system{"dictionaries"};
  zeltir::test::TempFolder user{"dictionaries-user"};
  for (const char* file : {"de_DE.dic", "de_DE.aff", "en_US.dic", "fr_FR.aff", "notiz.txt"}) {
    std::ofstream(system.path() / file) << "x";
  }
  for (const char* file : {"de_DE.dic", "de_DE.aff", "nl_NL.dic", "nl_NL.aff"}) std::ofstream(user.path() / file) << "x";
  std::filesystem::create_directory(system.path() / "it_IT.dic");  // a folder is no dictionary
  std::ofstream(system.path() / "it_IT.aff") << "x";
  // The missing folder is passed over without losing the one after it, and de_DE, present in both
  // others, is listed once.
  EXPECT_EQ(shell::installed_dictionaries({user.path(), system.path() / "fehlt", system.path()}),
            (Names{"de_DE", "nl_NL"}));
}

}  // namespace
