#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "regeln/zielpfad.hpp"
#include "support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

class FreierZielpfad : public ::testing::Test {
 protected:
  void lege_an(const std::string& name) { std::ofstream(ordner_ / name).put('x'); }

  zeltir::test::TempFolder temp_{"zielpfad"};
  const fs::path& ordner_ = temp_.path();
};

TEST_F(FreierZielpfad, NimmtDenNamenWennErFreiIst) {
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "bericht.pdf"), ordner_ / "bericht.pdf");
}

TEST_F(FreierZielpfad, ZaehltHochBisZumErstenFreienNamen) {
  lege_an("bericht.pdf");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "bericht.pdf"), ordner_ / "bericht (1).pdf");
  lege_an("bericht (1).pdf");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "bericht.pdf"), ordner_ / "bericht (2).pdf");
}

TEST_F(FreierZielpfad, SetztDenZaehlerVorDieLetzteEndung) {
  lege_an("Download");
  lege_an("archiv.tar.gz");
  lege_an("bericht (1).pdf");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "Download"), ordner_ / "Download (1)");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "archiv.tar.gz"), ordner_ / "archiv.tar (1).gz");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "bericht (1).pdf"), ordner_ / "bericht (1) (1).pdf");
}

TEST_F(FreierZielpfad, OrdnerUndVerknuepfungAufDateiSindBelegt) {
  fs::create_directory(ordner_ / "bericht.pdf");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "bericht.pdf"), ordner_ / "bericht (1).pdf");

  lege_an("ziel.txt");
  fs::create_symlink(ordner_ / "ziel.txt", ordner_ / "liste.csv");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "liste.csv"), ordner_ / "liste (1).csv");
}

TEST_F(FreierZielpfad, VerwaisteVerknuepfungGiltAlsFrei) {
  fs::create_symlink(ordner_ / "gibt-es-nicht", ordner_ / "bericht.pdf");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "bericht.pdf"), ordner_ / "bericht.pdf");
}

TEST_F(FreierZielpfad, FehlerDerAbfrageGiltAlsFrei) {
  lege_an("datei");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_ / "datei", "bericht.pdf"), ordner_ / "datei" / "bericht.pdf");
}

TEST_F(FreierZielpfad, NachNeunhundertneunundneunzigBelegtenNamenUngeprueft1000) {
  lege_an("bericht.pdf");
  for (int n = 1; n <= 999; ++n) lege_an("bericht (" + std::to_string(n) + ").pdf");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "bericht.pdf"), ordner_ / "bericht (1000).pdf");
  lege_an("bericht (1000).pdf");
  EXPECT_EQ(regeln::freier_zielpfad(ordner_, "bericht.pdf"), ordner_ / "bericht (1000).pdf");
}

}  // namespace
