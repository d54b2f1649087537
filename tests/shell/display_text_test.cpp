#include "shell/display_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.hpp"

namespace {

struct Case {
  const char* name;
  std::string text;
  std::size_t max_length;
  std::string shown;
};

class DisplayText : public testing::TestWithParam<Case> {};

TEST_P(DisplayText, ShowsOneVisibleLine) {
  const std::string shown = shell::display_text(GetParam().text, GetParam().max_length);
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_EQ(shown.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayText,
    testing::Values(
        Case{"plain_name_unchanged", "Rechnung 2024.pdf", 40, "Rechnung 2024.pdf"},
        Case{"umlauts_and_emoji_unchanged", "Übersicht_\u2764\uFE0F\u200D.pdf", 40,
             "Übersicht_\u2764[U+FE0F][U+200D].pdf"},
        // A paragraph of the page's choosing stays inside the name.
        Case{"paragraph_separator", "a.pdf\u2029Achtung Ihr Konto", 80, "a.pdf[U+2029]Achtung Ihr Konto"},
        Case{"line_separator", "a\u2028b", 80, "a[U+2028]b"},
        Case{"newline_and_return", "a\nb\r\nc", 80, "a[U+000A]b[U+000D][U+000A]c"},
        Case{"next_line_control", "a\u0085b", 80, "a[U+0085]b"},
        Case{"tab_is_a_space", "a\tb", 80, "a b"},
        Case{"nul_and_escape", std::string("a\0b\x1b", 4), 80, "a[U+0000]b[U+001B]"},
        // Bidi controls would show "fdp.exe" as "exe.pdf".
        Case{"right_to_left_override", "Rechnung\u202Efdp.exe", 80, "Rechnung[U+202E]fdp.exe"},
        Case{"bidi_isolates_and_marks", "\u2067x\u2069\u200E\u200F\u061C", 80,
             "[U+2067]x[U+2069][U+200E][U+200F][U+061C]"},
        Case{"soft_hyphen", "Kon\u00ADto", 80, "Kon[U+00AD]to"},
        Case{"zero_width_space_and_joiners", "a\u200Bb\u2060c\uFEFF", 80, "a[U+200B]b[U+2060]c[U+FEFF]"},
        Case{"hangul_fillers", "\u3164\u115F\u1160\uFFA0.pdf", 80, "[U+3164][U+115F][U+1160][U+FFA0].pdf"},
        Case{"tag_characters", "a\U000E0041b", 80, "a[U+E0041]b"},
        Case{"unassigned_and_noncharacter", "a\U0003FFFEb\uFDD0", 80, "a[U+3FFFE]b[U+FDD0]"},
        Case{"ill_formed_bytes", "a\xff\xc3", 80, "a\uFFFD\uFFFD"},
        // Too long: the middle goes, the start and the extension stay.
        Case{"long_name_middle_elided", "Jahresabrechnung_2024_Kunde_123456.pdf", 20, "Jahresabre\u202623456.pdf"},
        Case{"exactly_the_length", "abcdefghij", 10, "abcdefghij"},
        Case{"one_over", "abcdefghijk", 10, "abcde\u2026hijk"},
        Case{"escapes_count_their_length", "\u2028\u2028\u2028\u2028", 20, "[U+2028]\u2026[U+2028]"},
        // Return and newline are one character of the text, and two escapes.
        Case{"line_break_pair_counts_both_escapes", "ab\r\ncd", 19, "ab\u2026cd"},
        Case{"line_break_pair_fits_exactly", "ab\r\ncd", 20, "ab[U+000D][U+000A]cd"},
        // A letter with its accents is one character, never cut apart.
        Case{"combining_marks_stay_together", "e\u0301e\u0301e\u0301e\u0301e\u0301", 4,
             "e\u0301e\u0301\u2026e\u0301"},
        Case{"empty", "", 10, ""},
        Case{"no_room", "abc", 0, "\u2026"}),
    zeltir::test::CaseName());

TEST(CharacterCount, CountsCharactersNotBytes) {
  EXPECT_EQ(shell::character_count(""), 0u);
  EXPECT_EQ(shell::character_count("a\u2026\U0001F600"), 3u);
}

}  // namespace
