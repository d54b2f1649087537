// Which running downloads the indicator gives a row of their own, so that it
// stays small over the page: the oldest few, and a line that counts the rest.
#pragma once

#include <cstddef>

namespace shell {

struct DownloadRows {
  std::size_t rows = 0;    // the oldest this many have a row each
  std::size_t others = 0;  // counted on a line below them
};

// Up to kMostLines downloads each get a row. Beyond, the last line counts
// the rest instead of naming one: a line that counted a single download would
// take the place of its row.
inline constexpr std::size_t kMostLines = 4;
DownloadRows download_rows(std::size_t running);

}  // namespace shell
