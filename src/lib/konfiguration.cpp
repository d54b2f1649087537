/*
 * Puts together the application's fixed configuration from build-time constants, the embedded
 * pages and the standard portal. It also derives a portal's origin from its start address, so the
 * origin follows whenever that address changes.
 */
#include "lib/konfiguration.hpp"

#include <string>

#include "lib/seiten.hpp"
#include "regeln/portal.hpp"
#include "regeln/seitenherkunft.hpp"

namespace zeltir {

const std::string_view kVersion = ZELTIR_VERSION;

shell::Config konfiguration() {
  shell::Config config;
  config.identity = {
      .product_name = std::string(kProduktname),
      .version = std::string(kVersion),
      .identifier = ZELTIR_IDENTIFIER,
      .description = "ZELTIR HUB: Hülle um das Kundenportal (Navigationsgrenze, Downloads, Fensterlage, "
                     "Seite ohne Verbindung)",
      .website = regeln::Portal::standard().start_url().href(),
      .copyright = "© 2026 ZELTIR",
  };
  config.assets = {.scheme = std::string(regeln::kSeitenSchema),
                   .host = std::string(regeln::kSeitenHost),
                   .assets = seiten(), .fallback_path = "/index.html"};
  // Scripts come only from the pages' own origin, and connect-src 'none' keeps them from fetching
  // anything; an embedded page that needs either must change this text.
  config.security_policy =
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
      "connect-src 'none'; form-action 'none'; base-uri 'none'";
  // Each digest is copied into a string of its own, so the configuration does not depend on the
  // views.
  for (std::string_view digest : skript_digests()) config.script_digests.emplace_back(digest);
  return config;
}

std::string portal_herkunft(const regeln::Portal& portal) {
  const url::Url start = portal.start_url();
  return std::string(start.scheme()) + "://" + std::string(start.host());
}

}  // namespace zeltir
