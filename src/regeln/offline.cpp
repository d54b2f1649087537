#include "regeln/offline.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "regeln/abbruch.hpp"
#include "regeln/seitenherkunft.hpp"

namespace regeln {

namespace {

// The offline page's address without its query.
std::string offline_seite() { return std::string(kSeitenSchema) + "://" + std::string(kSeitenHost) + "/offline.html"; }

}  // namespace

url::Url offline_adresse(const Portal& portal, Ausfallgrund grund) {
  // The encoded value holds only letters, digits, "*-._", '+' and '%', so the
  // text fails to parse only if the fixed page address itself is broken.
  std::string text = offline_seite() + "?ziel=" + url::form_urlencode(portal.start_url().href());
  if (grund == Ausfallgrund::Zertifikat) text.append("&grund=zertifikat");
  auto adresse = url::parse_optional(text);
  if (!adresse) detail::abbrechen("Basisadresse");
  return *std::move(adresse);
}

std::optional<url::Url> offline_ziel(const Portal& portal, const url::Url& adresse) {
  // The page itself, whatever its query: compared without the query and fragment.
  const std::string_view href = adresse.href();
  const std::string_view ohne_abfrage = href.substr(0, href.size() - adresse.search().size() - adresse.hash().size());
  if (ohne_abfrage != offline_seite() || adresse.search().empty()) return std::nullopt;
  const auto wert = url::form_urlencoded_value(adresse.search().substr(1), "ziel");
  if (!wert) return std::nullopt;
  auto ziel = url::parse_optional(*wert);
  if (!ziel || !portal.ist(*ziel)) return std::nullopt;
  return ziel;
}

}  // namespace regeln
