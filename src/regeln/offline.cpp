#include "regeln/offline.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "regeln/abbruch.hpp"

namespace regeln {

namespace {
constexpr std::string_view kOfflineSeite = "hubapp://localhost/offline.html";
}

url::Url offline_adresse(const Portal& portal, Ausfallgrund grund) {
  // The encoded value holds only letters, digits, "*-._", '+' and '%', so the
  // text fails to parse only if the fixed page address itself is broken.
  std::string text = std::string(kOfflineSeite) + "?ziel=" + url::form_urlencode(portal.start_url().href());
  if (grund == Ausfallgrund::Zertifikat) text += "&grund=zertifikat";
  auto adresse = url::parse_optional(text);
  if (!adresse) detail::abbrechen("Basisadresse");
  return *std::move(adresse);
}

}  // namespace regeln
