// IPv4 addresses in hosts, https://url.spec.whatwg.org/#concept-ipv4-parser
#include "url/ipv4.hpp"

#include "url/ascii.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace url::detail {
namespace {

// Parts can be arbitrarily long; anything above this is out of range anyway.
constexpr std::uint64_t kTooLarge = std::uint64_t{1} << 32;

// -> IPv4 number parser, https://url.spec.whatwg.org/#ipv4-number-parser
// NOTE: values are saturated at 2^32; every caller treats those as out of range.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
  // 1. The empty string is not a number.
  if (input.empty()) return std::nullopt;
  // 3.-5. Pick the radix from a "0x"/"0X" or "0" prefix.
  unsigned radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    input.remove_prefix(2);
    radix = 16;
  } else if (input.size() >= 2 && input[0] == '0') {
    input.remove_prefix(1);
    radix = 8;
  }
  // 6. "0x" alone is zero.
  if (input.empty()) return 0;
  // 7.-8. Every code point must be a radix-R digit.
  std::uint64_t output = 0;
  for (char c : input) {
    const int digit = hex_digit_value(c);
    if (digit < 0 || static_cast<unsigned>(digit) >= radix) return std::nullopt;
    output = output * radix + static_cast<unsigned>(digit);
    if (output > kTooLarge) output = kTooLarge;
  }
  return output;
}

}  // namespace

// -> ends in a number checker, https://url.spec.whatwg.org/#ends-in-a-number-checker
bool ends_in_a_number(std::string_view input) {
  // 2.-3. The last part, ignoring one trailing empty part.
  if (!input.empty() && input.back() == '.') input.remove_suffix(1);
  const auto dot = input.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? input : input.substr(dot + 1);
  // Both kinds of number below start with a digit; most names do not.
  if (last.empty() || !is_ascii_digit(last.front())) return false;
  // 5. Only ASCII digits.
  if (!last.empty() && std::all_of(last.begin(), last.end(), is_ascii_digit)) return true;
  // 6. Or any other IPv4 number, which can only be "0x" followed by hex digits.
  return parse_ipv4_number(last).has_value();
}

// -> IPv4 parser, https://url.spec.whatwg.org/#concept-ipv4-parser
std::variant<std::uint32_t, ParseFailure> parse_ipv4(std::string_view input) {
  // 2. Drop one trailing empty part (when it is not the only part).
  if (input.size() > 1 && input.back() == '.') input.remove_suffix(1);
  // 1., 4., 6. Split on '.', at most four parts, each an IPv4 number.
  std::array<std::uint64_t, 4> numbers{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const auto dot = input.find('.', start);
    const auto part = input.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (count == 4) return ParseFailure{"IPv4-too-many-parts"};
    const auto number = parse_ipv4_number(part);
    if (!number) return ParseFailure{"IPv4-non-numeric-part"};
    numbers[count++] = *number;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // 8. Every part but the last is one byte.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    if (numbers[i] > 255) return ParseFailure{"IPv4-out-of-range-part"};
  }
  // 9. The last part fills the remaining bytes.
  const std::uint64_t last = numbers[count - 1];
  if (last >= (std::uint64_t{1} << (8 * (5 - count)))) return ParseFailure{"IPv4-out-of-range-part"};
  // 10.-14. Combine.
  std::uint64_t ipv4 = last;
  for (std::size_t i = 0; i + 1 < count; ++i) ipv4 += numbers[i] << (8 * (3 - i));
  return static_cast<std::uint32_t>(ipv4);
}

// -> IPv4 serializer, https://url.spec.whatwg.org/#concept-ipv4-serializer
void append_ipv4(std::string& out, std::uint32_t address) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    char digits[3];
    const char* end = std::to_chars(digits, digits + sizeof digits, (address >> shift) & 0xFF).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
    if (shift != 0) out += '.';
  }
}

}  // namespace url::detail
