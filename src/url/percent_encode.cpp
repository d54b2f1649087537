// Percent-encode sets, https://url.spec.whatwg.org/#percent-encoded-bytes
#include "url/percent_encode.hpp"
#include "url/ascii.hpp"
#include "url/url.hpp"

#include <array>
#include <bit>

namespace url::detail {
namespace {

constexpr std::uint16_t bit(EncodeSet set) { return static_cast<std::uint16_t>(set); }

// One entry per byte value: which sets contain it (low byte) and which
// delimiter it is (high byte). Each set is built from the one before it, as
// the Standard defines them.
constexpr std::array<std::uint16_t, 256> build_classes() {
  std::array<std::uint16_t, 256> t{};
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
  auto mark = [&t](char c, Delimiters delimiter) { t[static_cast<unsigned char>(c)] |= static_cast<std::uint16_t>(delimiter); };
  mark('/', kSlash);
  mark('\\', kBackslash);
  mark('?', kQuestionMark);
  mark('#', kNumberSign);
  mark(' ', kSpace);
  return t;
}

constexpr std::array<std::uint16_t, 256> kClasses = build_classes();
constexpr char kUpperHex[] = "0123456789ABCDEF";

unsigned class_of(char c) { return kClasses[static_cast<unsigned char>(c)]; }

// The index of the first byte at or after `i` whose class has a bit of
// `wanted`, or bytes.size(). Eight bytes a round: their lookups do not wait
// on each other, and the first wanted one is found without a branch a byte.
std::size_t skip_to(std::string_view bytes, std::size_t i, unsigned wanted) {
  const char* const b = bytes.data();
  for (; i + 8 <= bytes.size(); i += 8) {
    const unsigned any = class_of(b[i]) | class_of(b[i + 1]) | class_of(b[i + 2]) | class_of(b[i + 3]) |
                         class_of(b[i + 4]) | class_of(b[i + 5]) | class_of(b[i + 6]) | class_of(b[i + 7]);
    if ((any & wanted) == 0) continue;
    auto hit = [&](unsigned k) { return static_cast<unsigned>((class_of(b[i + k]) & wanted) != 0) << k; };
    const unsigned hits = hit(0) | hit(1) | hit(2) | hit(3) | hit(4) | hit(5) | hit(6) | hit(7);
    return i + static_cast<std::size_t>(std::countr_zero(hits));
  }
  while (i < bytes.size() && (class_of(b[i]) & wanted) == 0) ++i;
  return i;
}

}  // namespace

// https://url.spec.whatwg.org/#string-percent-encode-after-encoding (UTF-8 only:
// the input already is UTF-8, so encoding is the identity).
std::size_t append_percent_encoded(std::string& out, std::string_view bytes, EncodeSet set, Delimiters stop,
                                   std::size_t from) {
  const Delimiters wanted = bit(set) | stop;
  std::size_t run = from;  // start of the bytes not yet appended
  std::size_t i = skip_to(bytes, from, wanted);
  while (i < bytes.size() && (class_of(bytes[i]) & stop) == 0) {
    out.append(bytes.data() + run, i - run);
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const char encoded[3] = {'%', kUpperHex[byte >> 4], kUpperHex[byte & 0xF]};
    out.append(encoded, 3);
    run = i + 1;
    i = skip_to(bytes, run, wanted);
  }
  out.append(bytes.data() + run, i - run);
  return i;
}

std::size_t find_delimiter(std::string_view bytes, Delimiters stop, std::size_t from) {
  return skip_to(bytes, from, stop);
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
