// The host parser: domains, IPv4 and IPv6 addresses, opaque and empty hosts.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "url/url.hpp"

namespace url::detail {

// Parses the host text `input` (valid UTF-8, possibly percent-encoded) and on
// success appends its serialisation to `out`. `is_opaque` is true for the
// hosts of non-special schemes.
std::variant<HostKind, ParseFailure> parse_host(std::string_view input, bool is_opaque, std::string& out);

}  // namespace url::detail
