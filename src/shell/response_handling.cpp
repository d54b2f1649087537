/*
 * Chooses between showing and saving a response, comparing the disposition type by ASCII rules so
 * that the locale plays no part.
 */
#include "shell/response_handling.hpp"

#include <algorithm>

namespace shell {
namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_attachment(std::string_view type) {
  constexpr std::string_view kAttachment = "attachment";
  return std::ranges::equal(type, kAttachment, [](char a, char b) { return ascii_lower(a) == b; });
}

}  // namespace

ResponseHandling handle_response(bool type_shown, std::optional<std::string_view> disposition_type) {
  // Without a disposition type, type_shown alone decides.
  if (!type_shown || (disposition_type && is_attachment(*disposition_type))) return ResponseHandling::Save;
  return ResponseHandling::Show;
}

}  // namespace shell
