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
  for (const char& byte : bytes) {
    // A space becomes '+'; every other byte of the set is percent-encoded.
    if (byte == ' ') {
      out += '+';
    } else {
      detail::append_percent_encoded(out, std::string_view(&byte, 1), detail::EncodeSet::FormUrlencoded);
    }
  }
  return out;
}

}  // namespace url
