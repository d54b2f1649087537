/*
 * Checks two functions on file names: one shortens a name to a limit, the other gives the next
 * name to try when one is taken. Both look for a counter such as " (12)" in front of the
 * extension, and the rows fix what counts as one.
 */
#include "shell/destination_name.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.hpp"

namespace {

std::string times(std::string_view piece, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += piece;
  return text;
}

struct FitCase {
  const char* name;
  std::string input;
  // In bytes of UTF-8, not characters.
  std::size_t limit;
  std::string fitted;
};

class FitName : public testing::TestWithParam<FitCase> {};

TEST_P(FitName, KeepsCounterAndExtensionAndCutsOnACodePoint) {
  EXPECT_EQ(shell::fit_name(GetParam().input, GetParam().limit), GetParam().fitted);
}

// In "Emoji" the end " (1).txt" takes 8 of the 19 bytes; the 11 left hold two 4-byte characters,
// so the result has 16 bytes. An extension longer than the limit is not kept, and the name is cut
// from the back as plain text.
INSTANTIATE_TEST_SUITE_P(
    Names, FitName,
    testing::Values(
        FitCase{"ShortEnough", "bericht.pdf", 11, "bericht.pdf"},
        FitCase{"AsciiStem", "abcdefgh.pdf", 10, "abcdef.pdf"},
        FitCase{"CounterKept", "abcdefgh (12).pdf", 14, "abcde (12).pdf"},
        // 3-byte characters: 8 bytes for the stem take two whole ones.
        FitCase{"Cjk", times("報", 5) + ".pdf", 12, times("報", 2) + ".pdf"},
        FitCase{"Emoji", times("\U0001F600", 4) + " (1).txt", 19, times("\U0001F600", 2) + " (1).txt"},
        FitCase{"NoExtension", times("ä", 10), 7, times("ä", 3)},
        FitCase{"LeadingFullStopIsNoExtension", ".abcdefgh", 4, ".abc"},
        FitCase{"CounterWithALeadingZeroIsText", "abcdef (01).pdf", 10, "abcdef.pdf"},
        FitCase{"TooLongToKeepTheEndCutsTheWholeName", "ab (1).abcdefghijklmno", 8, "ab (1).a"},
        FitCase{"WholeNameCutOnACodePoint", "ä.äääää", 4, "ä."}),
    zeltir::test::CaseName());

struct NextCase {
  const char* name;
  const char* next;
};

TEST(NextCandidate, CountsOnFromTheCounterInFrontOfTheExtension) {
  // A counter needs a space before it, digits only, no leading zero and a value that can be
  // counted on; otherwise a new " (1)" is added behind the text.
  const NextCase cases[] = {
      {"bericht.pdf", "bericht (1).pdf"},
      {"bericht (1).pdf", "bericht (2).pdf"},
      {"bericht (999).pdf", "bericht (1000).pdf"},
      {"Download", "Download (1)"},
      {"Download (7)", "Download (8)"},
      {"archiv.tar (1).gz", "archiv.tar (2).gz"},
      {"a (0).txt", "a (0) (1).txt"},
      {"a (x).txt", "a (x) (1).txt"},
      {"a ().txt", "a () (1).txt"},
      {"a(1).txt", "a(1) (1).txt"},
      {".env", ".env (1)"},
      {"a (99999999999999999999999).txt", "a (99999999999999999999999) (1).txt"},
  };
  for (const NextCase& c : cases) EXPECT_EQ(shell::next_candidate(c.name), c.next) << c.name;
}

}  // namespace
