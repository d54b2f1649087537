// Safe download file names: a server-proposed name becomes one bounded,
// non-empty file-name component.
#pragma once

#include <string>
#include <string_view>

namespace regeln {

// `vorschlag` is UTF-8 (bad sequences count as U+FFFD); the result is UTF-8,
// never empty, at most 120 code points, free of separators, control,
// invisible formatting (bidirectional and zero-width) and forbidden
// characters, and starts with neither White_Space nor a full stop.
std::string sicherer_dateiname(std::string_view vorschlag);

}  // namespace regeln
