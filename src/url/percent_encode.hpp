// Percent-encode sets, percent-encoding and percent-decoding of bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace url::detail {

// The percent-encode sets the parser and the form serializer use. Each set
// includes every byte that is not ASCII, so UTF-8 text is encoded byte by byte.
enum class EncodeSet : std::uint8_t {
  C0Control = 1 << 0,
  Fragment = 1 << 1,
  Query = 1 << 2,
  SpecialQuery = 1 << 3,
  Path = 1 << 4,
  Userinfo = 1 << 5,
  FormUrlencoded = 1 << 6,
};

bool in_encode_set(unsigned char byte, EncodeSet set);

// Appends `bytes` to `out`, each byte of `set` as "%XX" (upper-case hex).
void append_percent_encoded(std::string& out, std::string_view bytes, EncodeSet set);

bool is_ascii_hex_digit(char c);
// The value of an ASCII hex digit, or -1 for any other byte.
int hex_digit_value(char c);

// The byte-sequence percent-decode: "%XX" with two hex digits becomes that
// byte, every other byte is kept.
std::string percent_decode(std::string_view input);

}  // namespace url::detail
