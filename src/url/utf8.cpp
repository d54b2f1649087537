// UTF-8 validation and U+FFFD replacement. ICU's macros read ill-formed
// input as the Encoding Standard's UTF-8 decoder does: each maximal subpart
// of a bad sequence is one U+FFFD, https://encoding.spec.whatwg.org/#utf-8-decoder
#include "url/utf8.hpp"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>

#include "url/url.hpp"

namespace url::detail {

bool is_valid_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int64_t>(bytes.size());
  std::int64_t i = 0;
  while (i < length) {
    // Skip ASCII eight bytes at a time.
    std::uint64_t block = 0;
    if (i + 8 <= length && (std::memcpy(&block, s + i, 8), (block & 0x8080808080808080u) == 0)) {
      i += 8;
      continue;
    }
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string replace_invalid_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int64_t>(bytes.size());
  std::string out;
  out.reserve(bytes.size() + 8);
  for (std::int64_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(s, i, length, c);
    append_utf8(out, static_cast<char32_t>(c));
  }
  return out;
}

}  // namespace url::detail

namespace url {

std::string utf8_lossy(std::string_view bytes) { return detail::replace_invalid_utf8(bytes); }

void append_utf8(std::string& out, char32_t code_point) {
  std::uint8_t encoded[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(encoded, length, code_point);
  out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
}

}  // namespace url
