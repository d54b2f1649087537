// Percent-encode sets, percent-encoding and percent-decoding of bytes.
#pragma once

#include <cstddef>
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

// Bytes that end a component, combined with '|': the scans below stop at the
// first of them, so a component is read and encoded in one pass.
using Delimiters = unsigned;
inline constexpr Delimiters kNoDelimiter = 0;
inline constexpr Delimiters kSlash = 1 << 8;
inline constexpr Delimiters kBackslash = 1 << 9;
inline constexpr Delimiters kQuestionMark = 1 << 10;
inline constexpr Delimiters kNumberSign = 1 << 11;
inline constexpr Delimiters kSpace = 1 << 12;

// Appends `bytes` from `from` up to the first of `stop` (or the end) to `out`,
// each byte of `set` as "%XX" (upper-case hex), and returns the index where it
// stopped: that delimiter's, or bytes.size().
std::size_t append_percent_encoded(std::string& out, std::string_view bytes, EncodeSet set,
                                   Delimiters stop = kNoDelimiter, std::size_t from = 0);

// The index of the first of `stop` in `bytes` at or after `from`, or bytes.size().
std::size_t find_delimiter(std::string_view bytes, Delimiters stop, std::size_t from = 0);

// The byte-sequence percent-decode: "%XX" with two hex digits becomes that
// byte, every other byte is kept.
std::string percent_decode(std::string_view input);

}  // namespace url::detail
