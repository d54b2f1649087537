// UTF-8 checks for input that may hold arbitrary bytes.
#pragma once

#include <string>
#include <string_view>

namespace url::detail {

bool is_valid_utf8(std::string_view bytes);

// The bytes decoded as UTF-8 and encoded again: each ill-formed sequence (its
// maximal subpart) becomes U+FFFD, as the Encoding Standard's decoder does.
std::string replace_invalid_utf8(std::string_view bytes);

}  // namespace url::detail
