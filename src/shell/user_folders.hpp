// The user's folders the application and its web engine keep files in. The
// engine's sandbox binds them into every web process and, when one is a file,
// ends with an error of its own and takes the engine with it: so they are
// made, or found unusable, before the engine starts.
#pragma once

#include <string_view>

#include "shell/result.hpp"

namespace shell {

// Makes the configuration, data and cache folders of `identifier` (paths.hpp)
// where missing, and checks the runtime folder ($XDG_RUNTIME_DIR, when set)
// is a folder. The error names the first that is a file or cannot be made,
// in German: it is the reason of a failed start.
Status prepare_user_folders(std::string_view identifier);

}  // namespace shell
