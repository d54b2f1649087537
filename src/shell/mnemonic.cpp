/*
 * Hands out Alt letters greedily: earlier titles choose first, and a title left without a free
 * letter still gets an empty slot, keeping results aligned with titles.
 */
#include "shell/mnemonic.hpp"

#include <cctype>
#include <set>

namespace shell {

std::vector<std::optional<std::size_t>> mnemonic_positions(const std::vector<std::string>& titles) {
  std::set<char> taken;
  std::vector<std::optional<std::size_t>> positions;
  for (const std::string& title : titles) {
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < title.size() && !chosen; ++i) {
      const auto c = static_cast<unsigned char>(title[i]);
      if (c >= 0x80 || !std::isalpha(c)) continue;
      // The insert both tests and claims: after "File" takes f, "Format" gets o at offset 1.
      if (taken.insert(static_cast<char>(std::tolower(c))).second) chosen = i;
    }
    positions.push_back(chosen);
  }
  return positions;
}

}  // namespace shell
