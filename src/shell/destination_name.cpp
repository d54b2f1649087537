#include "shell/destination_name.hpp"

#include <algorithm>
#include <charconv>

namespace shell {
namespace {

struct Parts {
  std::string_view stem;       // in front of the counter
  std::string_view counter;    // " (N)", or empty
  std::string_view extension;  // from the full stop on, or empty
  unsigned long number = 0;    // N; 0 without a counter
};

bool is_number(std::string_view digits) {
  return !digits.empty() && digits.front() != '0' &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The extension starts at the last full stop unless that is the first
// character; a counter is " (N)" right before it, N a number without a leading zero.
Parts split(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) dot = name.size();
  Parts parts{name.substr(0, dot), {}, name.substr(dot)};
  const std::size_t open = parts.stem.rfind(" (");
  if (open == std::string_view::npos || !parts.stem.ends_with(')')) return parts;
  const std::string_view digits = parts.stem.substr(open + 2, parts.stem.size() - open - 3);
  if (!is_number(digits)) return parts;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parts.number);
  if (error != std::errc()) return parts;  // too large to count on from
  parts.counter = parts.stem.substr(open);
  parts.stem = parts.stem.substr(0, open);
  return parts;
}

// The longest prefix of `text` of at most `bytes` bytes that ends on a code-point boundary.
std::string_view prefix(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

}  // namespace

std::string fit_name(std::string_view name, std::size_t limit) {
  if (name.size() <= limit) return std::string(name);
  const Parts parts = split(name);
  const std::size_t kept = parts.counter.size() + parts.extension.size();
  if (kept >= limit) return std::string(prefix(name, limit));
  return std::string(prefix(parts.stem, limit - kept)) + std::string(parts.counter) + std::string(parts.extension);
}

std::string next_candidate(std::string_view name) {
  const Parts parts = split(name);
  return std::string(parts.stem) + " (" + std::to_string(parts.number + 1) + ")" + std::string(parts.extension);
}

}  // namespace shell
