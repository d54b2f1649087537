// Absolute URLs parsed by the WHATWG URL Standard, with no base URL.
// The parser, the serialiser and the URL API getters live here; nothing in
// this layer knows about the portal or the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace url {

namespace detail {
// The kinds of host a URL can have; None is the null host.
enum class HostKind : std::uint8_t { None, Domain, Ipv4, Ipv6, Opaque, Empty };
}  // namespace detail

// A parsed absolute URL. Immutable once parsed; cheap to copy for short URLs.
// Internally the serialisation is kept whole with component offsets, so the
// getters are views into href() and never allocate.
class Url {
 public:
  // The serialisation (the URL API's href).
  const std::string& href() const { return href_; }

  // The scheme without its colon, lower case ("https").
  std::string_view scheme() const;
  // The URL API getters, exactly as the Standard defines them.
  std::string_view protocol() const;  // scheme followed by ":"
  std::string_view username() const;
  std::string_view password() const;
  std::string_view host() const;      // host and ":port" when a port is set
  std::string_view hostname() const;  // serialised host, "" when null
  std::string_view port() const;      // decimal port, "" when none
  std::string_view pathname() const;
  std::string_view search() const;    // "" or "?" followed by the query
  std::string_view hash() const;      // "" or "#" followed by the fragment

  // The host is null (mailto:, about:blank, blob:…) as opposed to empty (file:///).
  bool has_host() const { return host_kind_ != HostKind::None; }
  // The explicit port; absent when none was given or it equalled the default.
  std::optional<std::uint16_t> explicit_port() const { return port_; }
  bool has_opaque_path() const { return opaque_path_; }

  // Default port of a scheme: http/ws 80, https/wss 443, ftp 21, else none.
  static std::optional<std::uint16_t> default_port(std::string_view scheme);

  friend bool operator==(const Url& a, const Url& b) { return a.href_ == b.href_; }

 private:
  friend class Parser;
  using HostKind = detail::HostKind;

  std::string href_;
  // Offsets into href_ (see parser.cpp for the layout).
  std::uint32_t scheme_end_ = 0;    // index of ':'
  std::uint32_t username_begin_ = 0, username_end_ = 0;
  std::uint32_t password_begin_ = 0, password_end_ = 0;
  std::uint32_t host_begin_ = 0, host_end_ = 0;
  std::uint32_t path_begin_ = 0;
  std::uint32_t query_begin_ = 0;     // index of '?', or == fragment_begin_ when none
  std::uint32_t fragment_begin_ = 0;  // index of '#', or href_.size() when none
  std::optional<std::uint16_t> port_;
  HostKind host_kind_ = HostKind::None;
  bool opaque_path_ = false;
};

// Why a text is not an absolute URL; the text is the Standard's validation
// error name that made the parser return failure (e.g. "missing-scheme-non-relative-URL"),
// or "input-too-long" for a serialisation beyond 4 GiB.
struct ParseFailure {
  std::string_view reason;
};

// Parses `input` as an absolute URL with no base URL. Input that is not valid
// UTF-8 is read as if each bad sequence were U+FFFD. Linear in input length.
std::variant<Url, ParseFailure> parse(std::string_view input);

// Convenience: the parsed URL, or nothing on failure.
std::optional<Url> parse_optional(std::string_view input);

// The application/x-www-form-urlencoded byte serializer applied to one value:
// ASCII alphanumerics and *-._ stay, space becomes '+', every other byte %XX.
std::string form_urlencode(std::string_view bytes);

// The application/x-www-form-urlencoded parser, asked for one name: the value
// of the first name-value pair of `query` (without its '?') with that name,
// '+' read as a space and percent-decoded; nothing when there is none.
std::optional<std::string> form_urlencoded_value(std::string_view query, std::string_view name);

// The Standard's percent-decode: "%XX" with two hex digits becomes that byte,
// every other byte stays.
std::string percent_decode(std::string_view bytes);

// `bytes` as UTF-8 text, each ill-formed sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// Appends the UTF-8 form of the Unicode scalar value `code_point`.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace url
