// IPv4 host parsing and serialising.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "url/url.hpp"

namespace url::detail {

// True when the last label of an ASCII domain is a number, so the domain
// must be read as an IPv4 address.
bool ends_in_a_number(std::string_view input);

std::variant<std::uint32_t, ParseFailure> parse_ipv4(std::string_view input);

void append_ipv4(std::string& out, std::uint32_t address);

}  // namespace url::detail
