// Percent-encode sets, https://url.spec.whatwg.org/#percent-encoded-bytes
#include "url/percent_encode.hpp"
#include "url/url.hpp"

#include <array>

namespace url::detail {
namespace {

constexpr std::uint8_t bit(EncodeSet set) { return static_cast<std::uint8_t>(set); }

// One byte of flags per byte value: which sets contain it. Each set is built
// from the one before it, as the Standard defines them.
constexpr std::array<std::uint8_t, 256> build_sets() {
  std::array<std::uint8_t, 256> t{};
  auto add = [&t](EncodeSet set, std::string_view extra, EncodeSet base_set) {
    for (auto& flags : t) {
      if (flags & bit(base_set)) flags |= bit(set);
    }
    for (char c : extra) t[static_cast<unsigned char>(c)] |= bit(set);
  };
  // C0 control percent-encode set: C0 controls and everything above U+007E.
  for (int b = 0; b < 256; ++b) {
    if (b < 0x20 || b > 0x7E) t[b] |= bit(EncodeSet::C0Control);
  }
  add(EncodeSet::Fragment, " \"<>`", EncodeSet::C0Control);
  add(EncodeSet::Query, " \"#<>", EncodeSet::C0Control);
  add(EncodeSet::SpecialQuery, "'", EncodeSet::Query);
  add(EncodeSet::Path, "?^`{}", EncodeSet::Query);
  add(EncodeSet::Userinfo, "/:;=@[\\]|", EncodeSet::Path);
  // The component set (userinfo plus $%&+,) only feeds the form set here.
  add(EncodeSet::FormUrlencoded, "$%&+,!'()~", EncodeSet::Userinfo);
  return t;
}

constexpr std::array<std::uint8_t, 256> kSets = build_sets();
constexpr char kUpperHex[] = "0123456789ABCDEF";

}  // namespace

bool in_encode_set(unsigned char byte, EncodeSet set) { return (kSets[byte] & bit(set)) != 0; }

// https://url.spec.whatwg.org/#string-percent-encode-after-encoding (UTF-8 only:
// the input already is UTF-8, so encoding is the identity).
void append_percent_encoded(std::string& out, std::string_view bytes, EncodeSet set) {
  const std::uint8_t mask = bit(set);
  std::size_t run = 0;  // start of the bytes not yet appended
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if ((kSets[byte] & mask) == 0) continue;
    out.append(bytes.data() + run, i - run);
    const char encoded[3] = {'%', kUpperHex[byte >> 4], kUpperHex[byte & 0xF]};
    out.append(encoded, 3);
    run = i + 1;
  }
  out.append(bytes.data() + run, bytes.size() - run);
}

bool is_ascii_hex_digit(char c) { return hex_digit_value(c) >= 0; }

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// -> percent-decode, https://url.spec.whatwg.org/#percent-decode
std::string percent_decode(std::string_view input) {
  std::string output;
  output.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    // 1. A byte other than '%', or '%' not followed by two hex digits, is kept.
    if (input[i] != '%' || i + 2 >= input.size() || !is_ascii_hex_digit(input[i + 1]) ||
        !is_ascii_hex_digit(input[i + 2])) {
      output.push_back(input[i]);
      continue;
    }
    // 2. Otherwise append the byte the two digits name and skip them.
    output.push_back(static_cast<char>(hex_digit_value(input[i + 1]) * 16 + hex_digit_value(input[i + 2])));
    i += 2;
  }
  return output;
}

}  // namespace url::detail

namespace url {

std::string percent_decode(std::string_view bytes) { return detail::percent_decode(bytes); }

}  // namespace url
