/*
 * Writes by length, as a string_view need not be null-terminated, then aborts.
 */
#include "regeln/abbruch.hpp"

#include <cstdio>
#include <cstdlib>

namespace regeln::detail {

void abbrechen(std::string_view meldung) {
  std::fwrite(meldung.data(), 1, meldung.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace regeln::detail
