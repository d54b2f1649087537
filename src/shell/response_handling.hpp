// What a window does with the response to one of its navigations: shows it,
// or saves it as a download.
#pragma once

#include <optional>
#include <string_view>

namespace shell {

enum class ResponseHandling { Show, Save };

// Saved when the web view cannot show the response's type, or when the
// server asks for it to be saved: a Content-Disposition whose type is
// "attachment", in any letter case. `disposition_type` is that type, without
// its parameters, when the response has the header.
ResponseHandling handle_response(bool type_shown, std::optional<std::string_view> disposition_type);

}  // namespace shell
