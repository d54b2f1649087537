#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regeln/dateiname.hpp"

namespace {

struct Fall {
  std::string vorschlag;
  std::string erwartet;
};

std::string mal(std::string_view stueck, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += stueck;
  return text;
}

void pruefe(const std::vector<Fall>& faelle) {
  for (const auto& fall : faelle) {
    SCOPED_TRACE("Vorschlag: '" + fall.vorschlag + "'");
    EXPECT_EQ(regeln::sicherer_dateiname(fall.vorschlag), fall.erwartet);
  }
}

TEST(SichererDateiname, OhneBrauchbarenRestWirdDownload) {
  pruefe({
      {"", "Download"},
      {".", "Download"},
      {"...", "Download"},
      {" . ", "Download"},
      {"\x01\x02\x1f\x7f", "Download"},
      {"\"*:<>?|", "Download"},
      {"ordner/", "Download"},
      {"a\\", "Download"},
      {"\t\r\n", "Download"},
      {"\xc2\xa0.\xe3\x80\x80", "Download"},
  });
}

TEST(SichererDateiname, NimmtNurDasLetzteStueck) {
  pruefe({
      {"../../etc/passwd", "passwd"},
      {"C:\\Users\\Rechnung 2024.pdf", "Rechnung 2024.pdf"},
      {"a/b\\c.txt", "c.txt"},
      {"\\\\server\\freigabe\\liste.csv", "liste.csv"},
      {"\xc3/x", "x"},
  });
}

TEST(SichererDateiname, EntferntSteuerzeichenUndVerboteneZeichen) {
  pruefe({
      {"in:voi?ce*.pdf", "invoice.pdf"},
      {"a<b>c|d\"e.txt", "abcde.txt"},
      {"a:b", "ab"},
      {"zwei\tWorte", "zweiWorte"},
      {"a\x7f\xc2\x85\xc2\x9f" "b", "ab"},
      {"Rechnung:2024?.pdf", "Rechnung2024.pdf"},
  });
}

// Each bidirectional formatting and zero-width character, once inside a
// name and once where its removal leaves a name to trim.
TEST(SichererDateiname, EntferntUnsichtbareFormatzeichen) {
  pruefe({
      {"invoice\u202Efdp.exe", "invoicefdp.exe"},
      {"a\u061Cb\u200Ec\u200Fd.txt", "abcd.txt"},
      {"a\u202Ab\u202Bc\u202Cd\u202De.txt", "abcde.txt"},
      {"a\u2066b\u2067c\u2068d\u2069e.txt", "abcde.txt"},
      {"a\u200Bb\u200Cc\u200Dd\u2060e\uFEFF.txt", "abcde.txt"},
      {"\uFEFF bericht.pdf \u200B", "bericht.pdf"},
      {"\u202E\u2066\u200B", "Download"},
      {"\u200Acon\u200B.txt", "_con.txt"},
      // Neighbours that stay: a hair space (trimmed as White_Space only at the ends), the word joiner's neighbour U+2061.
      {"a\u200Ab\u2061c.txt", "a\u200Ab\u2061c.txt"},
  });
}

TEST(SichererDateiname, TrimmtLeerraumUndPunkteAnDenEnden) {
  pruefe({
      {"  ..bericht.pdf.. ", "bericht.pdf"},
      {".env", "env"},
      {"\xc2\xa0" "bericht.pdf\xe3\x80\x80", "bericht.pdf"},
      {"\xe2\x80\xa8" "a\xe2\x80\x8a", "a"},
      {"bericht .pdf", "bericht.pdf"},
      {"ein bericht.v2.pdf", "ein bericht.v2.pdf"},
      {"a\xc2\xa0" "b", "a\xc2\xa0" "b"},
  });
}

TEST(SichererDateiname, LaesstBuchstabenAusserhalbVonAsciiUndErsatzzeichen) {
  pruefe({
      {"\xc3\x9c" "bersicht \xc3\xa4rger.pdf", "\xc3\x9c" "bersicht \xc3\xa4rger.pdf"},
      {"\xef\xbf\xbd.txt", "\xef\xbf\xbd.txt"},
      {"\xf0\x9f\x98\x80.png", "\xf0\x9f\x98\x80.png"},
  });
}

TEST(SichererDateiname, LiestUngueltigesUtf8AlsErsatzzeichen) {
  pruefe({
      {"a\xff" "b.txt", "a\xef\xbf\xbd" "b.txt"},
      {"\xe2\x82", "\xef\xbf\xbd"},
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
  });
}

TEST(SichererDateiname, SchuetztReservierteGeraetenamen) {
  pruefe({
      {"con.txt", "_con.txt"},
      {"CON", "_CON"},
      {"nul", "_nul"},
      {"Com1", "_Com1"},
      {"lpt9.log", "_lpt9.log"},
      {"con .txt", "_con.txt"},
      {"aux.tar.gz", "aux.tar.gz"},
      {"prn.", "_prn"},
      {"console.txt", "console.txt"},
      {"com10.txt", "com10.txt"},
      {"COM0", "COM0"},
      {"LPT", "LPT"},
      {"x.con", "x.con"},
      {"c\xc3\xb6n", "c\xc3\xb6n"},
      {"\xef\xbc\xa3\xef\xbc\xaf\xef\xbc\xae.txt", "\xef\xbc\xa3\xef\xbc\xaf\xef\xbc\xae.txt"},
  });
}

TEST(SichererDateiname, BeschraenktLaengeInCodePoints) {
  const std::string ae = "\xc3\xa4";
  const std::string lachen = "\xf0\x9f\x98\x80";
  const std::string flagge = "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa";
  pruefe({
      {"archiv.tar.gz", "archiv.tar.gz"},
      {mal("a", 200) + ".pdf", mal("a", 116) + ".pdf"},
      {"a." + mal("b", 30), "a." + mal("b", 15)},
      {mal("x", 150), mal("x", 120)},
      {mal(ae, 130) + ".pdf", mal(ae, 116) + ".pdf"},
      {mal(lachen, 130) + ".pdf", mal(lachen, 116) + ".pdf"},
      {mal(flagge, 70), mal(flagge, 60)},
      {mal("x", 200) + "." + mal(ae, 20), mal("x", 104) + "." + mal(ae, 15)},
      {mal("a", 119) + " " + mal("b", 30), mal("a", 119)},
      {"a." + mal("b", 14) + " c", "a." + mal("b", 14) + " "},
      {"con" + mal("x", 200), "con" + mal("x", 117)},
  });
}

}  // namespace
