#include "shell/download_name.hpp"

#include <algorithm>

namespace shell {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int high = text[i] == '%' && i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
    int low = high >= 0 ? hex_value(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The engine's suggestion was made from `name`: same length, and every byte
// the same or replaced by "_".
bool made_from(std::string_view suggestion, std::string_view name) {
  return suggestion.size() == name.size() &&
         std::equal(suggestion.begin(), suggestion.end(), name.begin(),
                    [](char s, char n) { return s == n || s == '_'; });
}

}  // namespace

std::string proposed_download_name(const std::optional<std::string>& disposition_filename,
                                   const url::Url& address, std::string_view engine_suggestion) {
  if (disposition_filename && !disposition_filename->empty()) return *disposition_filename;
  if (!address.has_opaque_path()) {
    std::string_view path = address.pathname();
    std::string segment = percent_decoded(path.substr(path.rfind('/') + 1));
    // A decoded "/" splits the name for the engine as it does for a path.
    std::string_view last = std::string_view(segment).substr(segment.rfind('/') + 1);
    if (engine_suggestion.empty() || made_from(engine_suggestion, last)) return std::string(last);
  }
  return std::string(engine_suggestion);
}

}  // namespace shell
