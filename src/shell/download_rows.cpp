/*
 * Splits the count: 4 running give {4, 0}, 5 give {3, 2}.
 */
#include "shell/download_rows.hpp"

namespace shell {

DownloadRows download_rows(std::size_t running) {
  if (running <= kMostLines) return {running, 0};
  return {kMostLines - 1, running - (kMostLines - 1)};
}

}  // namespace shell
