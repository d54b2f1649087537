/*
 * Walks the components and keeps the last real one: "/a/b/./" gives "b", "a/.." gives an empty
 * text.
 */
#include "lib/pfadtext.hpp"

#include "url/url.hpp"

namespace zeltir {

std::string letzter_name(const std::filesystem::path& pfad) {
  std::filesystem::path letzter;
  for (const auto& teil : pfad.relative_path()) {
    if (!teil.empty() && teil != ".") letzter = teil;
  }
  if (letzter == "..") return {};
  return url::utf8_lossy(letzter.native());
}

}  // namespace zeltir
