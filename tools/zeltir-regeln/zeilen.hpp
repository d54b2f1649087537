// The line protocol of zeltir-regeln: each input line is one JSON string
// literal, each answer one output line.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zeltir_regeln {

// Answers every line of `ein` on `aus`, flushing after each so a caller can
// talk to the tool line by line. Returns the exit status: 0 at the end of the
// input, 1 after reporting on `fehler` the first line that is not a JSON string.
int jede_zeile(std::istream& ein, std::ostream& aus, std::ostream& fehler,
               const std::function<std::string(std::string_view)>& antwort);

}  // namespace zeltir_regeln
