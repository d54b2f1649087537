// ASCII code point classes and case mapping, as the Infra Standard names them.
#pragma once

#include <string>
#include <string_view>

namespace url::detail {

inline bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// The value of an ASCII hex digit, or -1 for any other byte.
inline int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
inline bool is_ascii_hex_digit(char c) { return hex_digit_value(c) >= 0; }

// Appends `s` to `out`, ASCII upper case lowered.
inline void append_ascii_lowercase(std::string& out, std::string_view s) {
  const std::size_t start = out.size();
  out.append(s);
  for (std::size_t i = start; i < out.size(); ++i) out[i] = ascii_lower(out[i]);
}

}  // namespace url::detail
