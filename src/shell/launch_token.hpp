// The token a launcher hands the application it starts on Wayland
// (XDG_ACTIVATION_TOKEN), so that the window it shows may come to the
// front. GTK 3 reads only X11's startup id; a second start passes the token
// on to the running instance, whose window is then presented with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The variable's value (none where unset) as a token, where it can be one:
// printable ASCII without spaces, as compositors make them.
std::optional<std::string> activation_token(std::optional<std::string_view> value);

}  // namespace shell
