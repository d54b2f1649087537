// -> host parser, https://url.spec.whatwg.org/#concept-host-parser
#include "url/host.hpp"

#include <algorithm>
#include <array>

#include "url/ascii.hpp"
#include "url/idna.hpp"
#include "url/ipv4.hpp"
#include "url/ipv6.hpp"
#include "url/percent_encode.hpp"
#include "url/utf8.hpp"

namespace url::detail {
namespace {

constexpr bool is_forbidden_host_code_point(char c) {
  switch (c) {
    case '\0': case '\t': case '\n': case '\r': case ' ': case '#': case '/': case ':': case '<':
    case '>': case '?': case '@': case '[': case '\\': case ']': case '^': case '|':
      return true;
    default:
      return false;
  }
}

constexpr bool is_forbidden_domain_code_point(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return is_forbidden_host_code_point(c) || byte <= 0x1F || c == '%' || byte == 0x7F;
}

// The bytes a domain that is its own ASCII form never holds: non-ASCII,
// forbidden domain code points and '%'.
constexpr std::array<bool, 256> kNeedsDomainToAscii = [] {
  std::array<bool, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = b >= 0x80 || is_forbidden_domain_code_point(static_cast<char>(b));
  return t;
}();

// An ASCII host with no '%' and no forbidden domain code point is its own
// domain, lower-cased: steps 4.-7. of the host parser change nothing else.
// Appends it so in one pass; for any other host appends nothing.
bool append_plain_domain(std::string& out, std::string_view input) {
  if (input.empty()) return false;
  const std::size_t start = out.size();
  out.resize(start + input.size());
  char* const lowered = out.data() + start;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (kNeedsDomainToAscii[static_cast<unsigned char>(input[i])]) {
      out.resize(start);
      return false;
    }
    lowered[i] = ascii_lower(input[i]);
  }
  return true;
}

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// -> opaque-host parser, https://url.spec.whatwg.org/#concept-opaque-host-parser
std::variant<HostKind, ParseFailure> parse_opaque_host(std::string_view input, std::string& out) {
  // 1. No forbidden host code points.
  if (std::any_of(input.begin(), input.end(), is_forbidden_host_code_point)) {
    return ParseFailure{"host-invalid-code-point"};
  }
  // 4. UTF-8 percent-encode with the C0 control percent-encode set.
  append_percent_encoded(out, input, EncodeSet::C0Control);
  return input.empty() ? HostKind::Empty : HostKind::Opaque;
}

// -> domain parser, https://url.spec.whatwg.org/#concept-domain-parser (beStrict false)
// NOTE: the strict run only reports validation errors, which this parser does
// not collect, so it is skipped.
bool append_domain(std::string& out, std::string_view domain) {
  // 5. An ASCII domain is lower-cased, whatever Unicode ToASCII would say.
  if (is_ascii(domain)) {
    append_ascii_lowercase(out, domain);
    return true;
  }
  // 6. Otherwise the UTF-8 decode of the bytes goes through ToASCII. Bytes that
  // do not decode would become U+FFFD, which ToASCII rejects.
  return is_valid_utf8(domain) && append_domain_to_ascii(out, domain);
}

}  // namespace

std::variant<HostKind, ParseFailure> parse_host(std::string_view input, bool is_opaque, std::string& out) {
  // 1. Bracketed: an IPv6 address.
  if (!input.empty() && input.front() == '[') {
    if (input.size() < 2 || input.back() != ']') return ParseFailure{"IPv6-unclosed"};
    const auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (const auto* failure = std::get_if<ParseFailure>(&address)) return *failure;
    out += '[';
    append_ipv6(out, std::get<Ipv6Address>(address));
    out += ']';
    return HostKind::Ipv6;
  }
  // 2. Hosts of non-special URLs are opaque.
  if (is_opaque) return parse_opaque_host(input, out);
  const std::size_t start = out.size();
  if (!append_plain_domain(out, input)) {
    // 4.-5. Percent-decode.
    std::string decoded;
    std::string_view domain = input;
    if (input.find('%') != std::string_view::npos) {
      decoded = percent_decode(input);
      domain = decoded;
    }
    // 6.-7. Domain to ASCII.
    if (!append_domain(out, domain)) {
      out.resize(start);
      return ParseFailure{"domain-to-ASCII"};
    }
    const std::string_view result = std::string_view(out).substr(start);
    if (result.empty()) {
      out.resize(start);
      return ParseFailure{"domain-to-ASCII"};
    }
    if (std::any_of(result.begin(), result.end(), is_forbidden_domain_code_point)) {
      out.resize(start);
      return ParseFailure{"domain-invalid-code-point"};
    }
  }
  const std::string_view ascii_domain = std::string_view(out).substr(start);
  // 8. A domain whose last label is a number is an IPv4 address.
  if (ends_in_a_number(ascii_domain)) {
    const auto address = parse_ipv4(ascii_domain);
    out.resize(start);
    if (const auto* failure = std::get_if<ParseFailure>(&address)) return *failure;
    append_ipv4(out, std::get<std::uint32_t>(address));
    return HostKind::Ipv4;
  }
  // 9. Otherwise a domain.
  return HostKind::Domain;
}

}  // namespace url::detail
