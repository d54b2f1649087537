#include "shell/download_name.hpp"

#include <algorithm>

namespace shell {
namespace {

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
    std::string segment = url::percent_decode(path.substr(path.rfind('/') + 1));
    // A decoded "/" splits the name for the engine as it does for a path.
    std::string_view last = std::string_view(segment).substr(segment.rfind('/') + 1);
    if (engine_suggestion.empty() || made_from(engine_suggestion, last)) return std::string(last);
  }
  return std::string(engine_suggestion);
}

}  // namespace shell
