// -> application/x-www-form-urlencoded serializer,
//    https://url.spec.whatwg.org/#concept-urlencoded-serializer (one value, UTF-8)
// -> application/x-www-form-urlencoded parser,
//    https://url.spec.whatwg.org/#concept-urlencoded-parser (one name asked for)
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "url/percent_encode.hpp"
#include "url/url.hpp"

namespace url {

std::string form_urlencode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // A space becomes '+'; every other byte of the set is percent-encoded.
  std::size_t i = detail::append_percent_encoded(out, bytes, detail::EncodeSet::FormUrlencoded, detail::kSpace);
  while (i < bytes.size()) {
    out += '+';
    i = detail::append_percent_encoded(out, bytes, detail::EncodeSet::FormUrlencoded, detail::kSpace, i + 1);
  }
  return out;
}

namespace {

// Steps 3.3 and 3.4 of the parser: '+' is a space, then the bytes are percent-decoded.
std::string form_decoded(std::string_view bytes) {
  std::string spaced(bytes);
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return percent_decode(spaced);
}

}  // namespace

std::optional<std::string> form_urlencoded_value(std::string_view query, std::string_view name) {
  // 1. Split on '&'; 3.1 an empty sequence is skipped; 3.2 the name ends at the first '='.
  while (!query.empty()) {
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view sequence = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    if (sequence.empty()) continue;
    const std::size_t equals = sequence.find('=');
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : sequence.substr(equals + 1);
    // NOTE: the name is compared as decoded bytes; the Standard's UTF-8
    // decode without BOM would only matter for names that are not UTF-8.
    if (form_decoded(sequence.substr(0, equals)) == name) return form_decoded(value);
  }
  return std::nullopt;
}

}  // namespace url
