// IPv6 addresses in hosts, https://url.spec.whatwg.org/#concept-ipv6-parser
#include "url/ipv6.hpp"

#include <optional>
#include <utility>

#include "url/ascii.hpp"

namespace url::detail {
namespace {

// -> find the IPv6 address compressed piece index,
//    https://url.spec.whatwg.org/#find-the-ipv6-address-compressed-piece-index
std::optional<std::size_t> compressed_piece_index(const Ipv6Address& address) {
  std::optional<std::size_t> longest_index;
  std::size_t longest_size = 1;
  std::optional<std::size_t> found_index;
  std::size_t found_size = 0;
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (address[i] != 0) {
      if (found_size > longest_size) {
        longest_index = found_index;
        longest_size = found_size;
      }
      found_index.reset();
      found_size = 0;
    } else {
      if (!found_index) found_index = i;
      ++found_size;
    }
  }
  if (found_size > longest_size) return found_index;
  return longest_index;
}

}  // namespace

// -> IPv6 parser, https://url.spec.whatwg.org/#concept-ipv6-parser
std::variant<Ipv6Address, ParseFailure> parse_ipv6(std::string_view input) {
  Ipv6Address address{};
  std::size_t piece_index = 0;
  std::optional<std::size_t> compress;
  std::size_t pointer = 0;
  // The code point at the pointer, '\0' standing for EOF (a NUL in the input
  // is invalid everywhere here, so it cannot be mistaken for a valid one).
  auto c = [&](std::size_t at) { return at < input.size() ? input[at] : '\0'; };
  const auto eof = [&] { return pointer >= input.size(); };

  // 5. A leading ':' must start "::".
  if (c(pointer) == ':') {
    if (c(pointer + 1) != ':') return ParseFailure{"IPv6-invalid-compression"};
    pointer += 2;
    compress = ++piece_index;
  }
  // 6. One piece per round.
  while (!eof()) {
    // 6.1. Eight pieces at most.
    if (piece_index == 8) return ParseFailure{"IPv6-too-many-pieces"};
    // 6.2. "::" marks where the zeros go, once.
    if (c(pointer) == ':') {
      if (compress) return ParseFailure{"IPv6-multiple-compression"};
      ++pointer;
      compress = ++piece_index;
      continue;
    }
    // 6.3.-6.4. Up to four hex digits.
    unsigned value = 0;
    std::size_t length = 0;
    while (length < 4 && hex_digit_value(c(pointer)) >= 0) {
      value = value * 0x10 + static_cast<unsigned>(hex_digit_value(c(pointer)));
      ++pointer;
      ++length;
    }
    // 6.5. A '.' means the rest is a dotted IPv4 address.
    if (c(pointer) == '.') {
      if (length == 0) return ParseFailure{"IPv4-in-IPv6-invalid-code-point"};
      pointer -= length;
      if (piece_index > 6) return ParseFailure{"IPv4-in-IPv6-too-many-pieces"};
      int numbers_seen = 0;
      while (!eof()) {
        std::optional<unsigned> ipv4_piece;
        if (numbers_seen > 0) {
          if (c(pointer) == '.' && numbers_seen < 4) {
            ++pointer;
          } else {
            return ParseFailure{"IPv4-in-IPv6-invalid-code-point"};
          }
        }
        if (!is_ascii_digit(c(pointer))) return ParseFailure{"IPv4-in-IPv6-invalid-code-point"};
        while (is_ascii_digit(c(pointer))) {
          const auto number = static_cast<unsigned>(c(pointer) - '0');
          if (!ipv4_piece) {
            ipv4_piece = number;
          } else if (*ipv4_piece == 0) {
            return ParseFailure{"IPv4-in-IPv6-invalid-code-point"};
          } else {
            ipv4_piece = *ipv4_piece * 10 + number;
          }
          if (*ipv4_piece > 255) return ParseFailure{"IPv4-in-IPv6-out-of-range-part"};
          ++pointer;
        }
        address[piece_index] = static_cast<std::uint16_t>(address[piece_index] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      if (numbers_seen != 4) return ParseFailure{"IPv4-in-IPv6-too-few-parts"};
      break;
    }
    // 6.6. A ':' separates pieces and may not end the address.
    if (c(pointer) == ':') {
      ++pointer;
      if (eof()) return ParseFailure{"IPv6-invalid-code-point"};
    } else if (!eof()) {
      // 6.7. Anything else is invalid.
      return ParseFailure{"IPv6-invalid-code-point"};
    }
    // 6.9.-6.10. Store the piece.
    address[piece_index] = static_cast<std::uint16_t>(value);
    ++piece_index;
  }
  // 7. Move the pieces after "::" to the end.
  if (compress) {
    std::size_t swaps = piece_index - *compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      std::swap(address[piece_index], address[*compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    // 8. Without "::" all eight pieces must be there.
    return ParseFailure{"IPv6-too-few-pieces"};
  }
  return address;
}

// -> IPv6 serializer, https://url.spec.whatwg.org/#concept-ipv6-serializer
void append_ipv6(std::string& out, const Ipv6Address& address) {
  constexpr char kLowerHex[] = "0123456789abcdef";
  const auto compress = compressed_piece_index(address);
  bool ignore0 = false;
  for (std::size_t i = 0; i < address.size(); ++i) {
    // 4.1.-4.2. Skip the zeros of the compressed run.
    if (ignore0 && address[i] == 0) continue;
    ignore0 = false;
    // 4.3. The run itself becomes "::".
    if (compress == i) {
      out += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    // 4.4. Shortest lower-case hex.
    const unsigned piece = address[i];
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
      const unsigned digit = (piece >> shift) & 0xF;
      if (digit == 0 && !started && shift != 0) continue;
      started = true;
      out += kLowerHex[digit];
    }
    // 4.5. Separators between pieces.
    if (i != 7) out += ':';
  }
}

}  // namespace url::detail
