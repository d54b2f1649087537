// -> application/x-www-form-urlencoded serializer,
//    https://url.spec.whatwg.org/#concept-urlencoded-serializer (one value, UTF-8)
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

}  // namespace url
