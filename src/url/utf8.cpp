// UTF-8 validation and U+FFFD replacement following the Encoding Standard's
// UTF-8 decoder, https://encoding.spec.whatwg.org/#utf-8-decoder
#include "url/utf8.hpp"
#include "url/url.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace url::detail {
namespace {

// Length of the well-formed sequence at bytes[i], or 0 when it is ill-formed;
// `consumed` is then the length of its maximal subpart (at least 1).
std::size_t sequence_at(std::string_view bytes, std::size_t i, std::size_t& consumed) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  consumed = 1;
  if (lead < 0x80) return 1;
  std::size_t needed = 0;
  unsigned char lower = 0x80, upper = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    if (lead == 0xE0) lower = 0xA0;  // no overlong forms
    if (lead == 0xED) upper = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    if (lead == 0xF0) lower = 0x90;  // no overlong forms
    if (lead == 0xF4) upper = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t k = 1; k <= needed; ++k) {
    if (i + k >= bytes.size()) return 0;
    const auto next = static_cast<unsigned char>(bytes[i + k]);
    if (next < lower || next > upper) return 0;
    lower = 0x80;
    upper = 0xBF;
    consumed = k + 1;
  }
  return needed + 1;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Skip ASCII eight bytes at a time.
    std::uint64_t block = 0;
    if (i + 8 <= bytes.size() && (std::memcpy(&block, bytes.data() + i, 8), (block & 0x8080808080808080u) == 0)) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t consumed = 0;
    const std::size_t length = sequence_at(bytes, i, consumed);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string replace_invalid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t consumed = 0;
    const std::size_t length = sequence_at(bytes, i, consumed);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      i += consumed;
    } else {
      out.append(bytes.data() + i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace url::detail

namespace url {

std::string utf8_lossy(std::string_view bytes) { return detail::replace_invalid_utf8(bytes); }

}  // namespace url
