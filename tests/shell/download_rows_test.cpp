#include "shell/download_rows.hpp"

#include <gtest/gtest.h>

#include <cstddef>

#include "support/case_name.hpp"

namespace {

struct RowsCase {
  const char* name;
  std::size_t running;
  std::size_t rows;
  std::size_t others;
};

class Rows : public testing::TestWithParam<RowsCase> {};

TEST_P(Rows, TheOldestHaveRowsALineCountsTheRest) {
  const shell::DownloadRows shown = shell::download_rows(GetParam().running);
  EXPECT_EQ(shown.rows, GetParam().rows);
  EXPECT_EQ(shown.others, GetParam().others);
  EXPECT_EQ(shown.rows + shown.others, GetParam().running) << "every download is shown or counted";
  EXPECT_LE(shown.rows + (shown.others > 0 ? 1 : 0), shell::kMostLines);
}

INSTANTIATE_TEST_SUITE_P(Downloads, Rows,
                         testing::Values(RowsCase{"none", 0, 0, 0}, RowsCase{"one", 1, 1, 0},
                                         RowsCase{"two", 2, 2, 0}, RowsCase{"as_many_as_lines", 4, 4, 0},
                                         // Never "und 1 weitere Datei": two are counted at least.
                                         RowsCase{"one_more_than_lines", 5, 3, 2},
                                         RowsCase{"many", 40, 3, 37}),
                         zeltir::test::CaseName{});

}  // namespace
