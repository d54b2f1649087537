#include "shell/mnemonic.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Positions = std::vector<std::optional<std::size_t>>;

TEST(Mnemonic, EachTitleTakesItsFirstLetter) {
  EXPECT_EQ(shell::mnemonic_positions({"ZELTIR HUB", "Bearbeiten", "Ansicht", "Fenster"}), (Positions{0, 0, 0, 0}));
}

// "Ablage" takes A first, so "Ansicht" moves on to its n, and "Anzeige"
// (A and n taken) to z; case does not matter.
TEST(Mnemonic, ATakenLetterMovesToTheNextFreeOne) {
  EXPECT_EQ(shell::mnemonic_positions({"Ablage", "Ansicht", "anzeige"}), (Positions{0, 1, 2}));
}

// Only ASCII letters: digits, spaces and the bytes of "Ü" are passed over.
TEST(Mnemonic, SkipsWhatIsNoAsciiLetter) {
  EXPECT_EQ(shell::mnemonic_positions({"Über", "1 Tag"}), (Positions{2, 2}));
}

TEST(Mnemonic, ATitleWithEveryLetterTakenGetsNone) {
  EXPECT_EQ(shell::mnemonic_positions({"ab", "AB", "a", "", "_"}),
            (Positions{0, 1, std::nullopt, std::nullopt, std::nullopt}));
}

}  // namespace
