/*
 * Picks a path's last usable name and prepares names for display, through helpers from url and
 * shell.
 */
#include "lib/pfadtext.hpp"

#include "shell/display_text.hpp"
#include "url/url.hpp"

namespace zeltir {

std::string letzter_name(const std::filesystem::path& pfad) {
  std::filesystem::path letzter;
  for (const auto& teil : pfad.relative_path()) {
    // "a/b/./" iterates as "a", "b", "." and an empty part, so "b" stays.
    if (!teil.empty() && teil != ".") letzter = teil;
  }
  if (letzter == "..") return {};
  return url::utf8_lossy(letzter.native());
}

std::string angezeigter_name(std::string_view name) { return shell::display_text(name, kNamenslaenge); }

}  // namespace zeltir
