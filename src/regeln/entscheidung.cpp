#include "regeln/entscheidung.hpp"

#include <optional>

#include "regeln/seitenherkunft.hpp"

namespace regeln {

namespace {

// A blob URL made by a portal page carries the portal page's origin as its path.
bool blob_des_portals(const url::Url& u, const Portal& portal) {
  const auto innen = url::parse_optional(u.pathname());
  return innen && portal.ist(*innen);
}

}  // namespace

Entscheidung entscheide(const url::Url& u, const Portal& portal) {
  if (portal.ist(u)) return Entscheidung::Intern;

  const auto schema = u.scheme();
  // The pages' scheme is not a special one: its host keeps its letter case,
  // so the comparison is exact.
  if (schema == kSeitenSchema) {
    const bool eigene_seiten = u.has_host() && u.hostname() == kSeitenHost && !u.explicit_port();
    return eigene_seiten ? Entscheidung::Intern : Entscheidung::Verweigert;
  }
  if (schema == "about") return u.href() == "about:blank" ? Entscheidung::Intern : Entscheidung::Verweigert;
  if (schema == "blob") return blob_des_portals(u, portal) ? Entscheidung::Intern : Entscheidung::Verweigert;
  if (schema == "http" || schema == "https" || schema == "mailto" || schema == "tel") return Entscheidung::Extern;
  return Entscheidung::Verweigert;
}

}  // namespace regeln
