// The file name a download is proposed under: the one the server sent, not
// the web engine's own rewrite of it, so that the application's naming rules
// see the original characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "url/url.hpp"

namespace shell {

// The Content-Disposition filename when there is one. Else the URL's last
// path segment, percent-decoded, when `engine_suggestion` is only that segment
// with characters replaced by "_" (the engine made it from the URL). Else the
// engine's suggestion, which then came from the page (a download attribute).
std::string proposed_download_name(const std::optional<std::string>& disposition_filename,
                                   const url::Url& address, std::string_view engine_suggestion);

}  // namespace shell
