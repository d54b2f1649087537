// A web address as a status line shows it, so that where it leads is never
// hidden: never the user name and password, and a long address shortened in
// its path, query and fragment first, never in its host.
#pragma once

#include <cstddef>
#include <string>

#include "url/url.hpp"

namespace shell {

// `address` in at most `max_length` characters: scheme, host and port, then
// path, query and fragment. Too long, it drops the query and fragment ("…"),
// then the folders before the last path segment ("/…/"), then shortens that
// segment in its middle, then drops the path altogether; a host that does
// not fit even alone keeps its end (the domain that owns it). An address
// without a host (data:, javascript:) is shown as display_text shows text.
std::string address_display(const url::Url& address, std::size_t max_length);

}  // namespace shell
