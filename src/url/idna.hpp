// Domain to ASCII for domains with non-ASCII code points, through ICU's UTS #46.
#pragma once

#include <string>
#include <string_view>

namespace url::detail {

// Unicode ToASCII of a UTF-8 `domain` with the options of the URL parser's
// non-strict domain parser, appended to `out`. False on failure (then `out`
// may hold a partial result; the caller discards it).
bool append_domain_to_ascii(std::string& out, std::string_view domain);

}  // namespace url::detail
