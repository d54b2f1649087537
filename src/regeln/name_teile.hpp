// Stem and extension of a file name, shared by the naming and the free-path search.
#pragma once

#include <string_view>
#include <utility>

namespace regeln::detail {

// Splits at the last full stop unless it is the first character; the extension
// keeps its full stop. Works on UTF-8 bytes and on code points alike, since a
// full stop is never part of a longer UTF-8 sequence.
template <class Zeichen>
std::pair<std::basic_string_view<Zeichen>, std::basic_string_view<Zeichen>> stamm_und_endung(
    std::basic_string_view<Zeichen> name) {
  const auto punkt = name.rfind(Zeichen{'.'});
  if (punkt == std::basic_string_view<Zeichen>::npos || punkt == 0) return {name, {}};
  return {name.substr(0, punkt), name.substr(punkt)};
}

}  // namespace regeln::detail
