// The indicator's words for how far downloads are, as a table of units.
#include "lib/download_fortschritt.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "support/case_name.hpp"

namespace {

// One row of the amount table: bytes received, the total where it is known, and the exact text
// expected. Without a total the text gives the received amount alone.
struct MengenFall {
  const char* name;
  std::uint64_t erhalten;
  std::optional<std::uint64_t> gesamt;
  const char* text;
};

class Datenmenge : public testing::TestWithParam<MengenFall> {};

TEST_P(Datenmenge, InDerEinheitDesGanzenMitKomma) {
  EXPECT_EQ(zeltir::datenmenge(GetParam().erhalten, GetParam().gesamt), GetParam().text);
}

// The total picks the unit where there is one: 500'000 of 30'000'000 reads 0,5 MB, not 500 kB.
// Units step by 1000, so 31'457'280 bytes are 31,5 MB. One decimal is kept and halves go up:
// 12'350'000 gives 12,4, one byte less 12,3. The unit is settled before rounding, so 999'960 stays
// in kB as 1000,0. TB is the largest unit, however long the number gets.
INSTANTIATE_TEST_SUITE_P(
    Downloads, Datenmenge,
    testing::Values(MengenFall{"nichts", 0, std::nullopt, "0 Bytes"},
                    MengenFall{"bytes", 512, std::nullopt, "512 Bytes"},
                    MengenFall{"bytes_vom_ganzen", 12, 800, "12 von 800 Bytes"},
                    MengenFall{"ein_kilobyte", 1000, std::nullopt, "1,0 kB"},
                    MengenFall{"megabytes_mit_komma", 12'400'000, 30'000'000, "12,4 von 30,0 MB"},
                    MengenFall{"rundet_halb_auf", 12'350'000, std::nullopt, "12,4 MB"},
                    MengenFall{"rundet_ab", 12'349'999, std::nullopt, "12,3 MB"},
                    MengenFall{"wenig_vom_grossen_ganzen", 500'000, 30'000'000, "0,5 von 30,0 MB"},
                    MengenFall{"dreissig_mebibyte", 0, 31'457'280, "0,0 von 31,5 MB"},
                    MengenFall{"gigabyte", 1'073'741'824, 1'073'741'824, "1,1 von 1,1 GB"},
                    MengenFall{"rundet_in_die_naechste_ganze", 999'960, std::nullopt, "1000,0 kB"},
                    MengenFall{"terabyte", 2'500'000'000'000, std::nullopt, "2,5 TB"},
                    MengenFall{"groesste_zahl", UINT64_MAX, std::nullopt, "18446744,1 TB"}),
    zeltir::test::CaseName{});

struct ZeitFall {
  const char* name;
  std::uint64_t sekunden;
  const char* text;
};

class Restzeit : public testing::TestWithParam<ZeitFall> {};

TEST_P(Restzeit, InSekundenMinutenOderStunden) { EXPECT_EQ(zeltir::restzeit(GetParam().sekunden), GetParam().text); }

// Halves round up here too: 150 s are 2.5 min and give 3, 89 s give 1. At 3569 s the minutes still
// round to 59; 3570 s are 59.5 min, which would read 60 min, so the text moves on to 1 h. 9000 s
// are 2.5 h and give 3 h.
INSTANTIATE_TEST_SUITE_P(Downloads, Restzeit,
                         testing::Values(ZeitFall{"eine_sekunde", 1, "noch 1 s"}, ZeitFall{"sekunden", 18, "noch 18 s"},
                                         ZeitFall{"letzte_sekunden", 59, "noch 59 s"},
                                         ZeitFall{"eine_minute", 60, "noch 1 min"},
                                         ZeitFall{"rundet_ab", 89, "noch 1 min"},
                                         ZeitFall{"rundet_auf", 150, "noch 3 min"},
                                         ZeitFall{"letzte_minuten", 3569, "noch 59 min"},
                                         ZeitFall{"eine_stunde", 3570, "noch 1 h"},
                                         ZeitFall{"stunden", 9000, "noch 3 h"}),
                         zeltir::test::CaseName{});

// The values are bytes received, total and seconds left, in that order. Where no remaining time is
// known, the separating dot goes with it.
TEST(DownloadFortschritt, NenntDieRestzeitNurWoSieBekanntIst) {
  EXPECT_EQ(zeltir::download_fortschritt({12'400'000, 30'000'000, 18}), "12,4 von 30,0 MB · noch 18 s");
  EXPECT_EQ(zeltir::download_fortschritt({12'400'000, 30'000'000, std::nullopt}), "12,4 von 30,0 MB");
  EXPECT_EQ(zeltir::download_fortschritt({12'400'000, std::nullopt, std::nullopt}), "12,4 MB");
}

}  // namespace
