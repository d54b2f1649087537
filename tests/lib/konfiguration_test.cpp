// The built-in configuration.
#include "lib/konfiguration.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/seiten.hpp"
#include "regeln/portal.hpp"

namespace zeltir {
namespace {

TEST(Konfiguration, NenntDasProdukt) {
  const auto config = konfiguration();
  EXPECT_EQ(config.identity.product_name, "ZELTIR HUB");
  EXPECT_EQ(config.identity.version, "1.0.0");
  EXPECT_EQ(config.identity.identifier, "de.zeltir.hub");
  EXPECT_EQ(config.identity.description,
            "ZELTIR HUB: Hülle um das Kundenportal (Navigationsgrenze, Downloads, Fensterlage, Seite ohne "
            "Verbindung)");
  EXPECT_EQ(kVersion, config.identity.version);
}

// For the about dialog: the built-in portal's address as the website.
TEST(Konfiguration, GibtDasPortalAlsWebsiteUndEineCopyrightzeile) {
  const auto config = konfiguration();
  EXPECT_EQ(config.identity.website, regeln::Portal::standard().start_url().href());
  EXPECT_EQ(config.identity.copyright, "© 2026 ZELTIR");
}

TEST(Konfiguration, LiefertDieEingebettetenSeitenAufHubappLocalhostAus) {
  const auto config = konfiguration();
  EXPECT_EQ(config.assets.scheme, "hubapp");
  EXPECT_EQ(config.assets.host, "localhost");
  EXPECT_EQ(config.assets.fallback_path, "/index.html");
  EXPECT_EQ(config.assets.assets.data(), seiten().data());
  EXPECT_EQ(config.assets.assets.size(), seiten().size());
}

TEST(Konfiguration, TraegtDieRichtlinieUndDieSkriptdigestsInDerReihenfolgeDerPfade) {
  const auto config = konfiguration();
  EXPECT_EQ(config.security_policy,
            "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
            "connect-src 'none'; form-action 'none'; base-uri 'none'");
  EXPECT_EQ(config.script_digests, std::vector<std::string>(skript_digests().begin(), skript_digests().end()));
  EXPECT_EQ(config.script_digests.size(), 2u);
}

TEST(Konfiguration, NenntEinPortalNachSeinerHerkunft) {
  EXPECT_EQ(portal_herkunft({"https", "portal.zeltir.example", 443}), "https://portal.zeltir.example");
  EXPECT_EQ(portal_herkunft({"http", "127.0.0.1", 8765}), "http://127.0.0.1:8765");
  EXPECT_EQ(portal_herkunft({"https", "[::1]", 8443}), "https://[::1]:8443");
}

}  // namespace
}  // namespace zeltir
