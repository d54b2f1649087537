// IPv6 host parsing and serialising.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "url/url.hpp"

namespace url::detail {

using Ipv6Address = std::array<std::uint16_t, 8>;

// `input` is the text between '[' and ']'.
std::variant<Ipv6Address, ParseFailure> parse_ipv6(std::string_view input);

// Appends the compressed form, without brackets.
void append_ipv6(std::string& out, const Ipv6Address& address);

}  // namespace url::detail
