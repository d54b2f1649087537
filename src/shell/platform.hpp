// The short name of the system the build is for, as the application's user
// agent names it: the shell's to say, since the backend the build chooses is
// the system's.
#pragma once

#include <string_view>

namespace shell {

#if defined(__linux__)
inline constexpr std::string_view kPlatformName = "linux";
#else
#error "a build for this system needs its platform name here"
#endif

}  // namespace shell
