// The built-in configuration.
#include "lib/konfiguration.hpp"

#include <gtest/gtest.h>

#include "regeln/offline.hpp"
#include "regeln/portal.hpp"
#include "shell/assets.hpp"

namespace zeltir {
namespace {

// The rules send the window to the offline page by an address of their own:
// the asset origin must serve it, or the window would show an engine error.
TEST(Konfiguration, DieEingebettetenSeitenLiefernDieOfflineseiteDerRegeln) {
  const auto config = konfiguration();
  const url::Url offline = regeln::offline_adresse(regeln::Portal{"https", "portal.zeltir.example", 443});
  EXPECT_EQ(offline.scheme(), config.assets.scheme);
  EXPECT_EQ(offline.host(), config.assets.host);
  const shell::Asset* seite = shell::find_asset(config.assets, offline.pathname());
  ASSERT_NE(seite, nullptr);
  EXPECT_EQ(seite->path, offline.pathname());  // the page itself, not the fallback
}

TEST(Konfiguration, NenntEinPortalNachSeinerHerkunft) {
  EXPECT_EQ(portal_herkunft({"https", "portal.zeltir.example", 443}), "https://portal.zeltir.example");
  EXPECT_EQ(portal_herkunft({"http", "127.0.0.1", 8765}), "http://127.0.0.1:8765");
  EXPECT_EQ(portal_herkunft({"https", "[::1]", 8443}), "https://[::1]:8443");
}

}  // namespace
}  // namespace zeltir
