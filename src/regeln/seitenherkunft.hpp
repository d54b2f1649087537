// Where the application's own pages come from: the scheme and host the
// window serves them under, which the rules let stay in the window.
#pragma once

#include <string_view>

namespace regeln {

inline constexpr std::string_view kSeitenSchema = "hubapp";
inline constexpr std::string_view kSeitenHost = "localhost";

}  // namespace regeln
