// The end of the process for a broken build-time value: one line on stderr,
// then abort, without unwinding or clean-up.
#pragma once

#include <string_view>

namespace regeln::detail {

[[noreturn]] void abbrechen(std::string_view meldung);

}  // namespace regeln::detail
