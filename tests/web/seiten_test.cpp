// The generated page table against the files in web/ and the portal this
// binary is built with. Built twice: with the shipped portal and with a
// loopback one, so the start address provably comes from the build settings.
#include <gtest/gtest.h>

#include <glib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "lib/seiten.hpp"
#include "regeln/portal.hpp"
#include "support/sha256_source.hpp"

namespace {

using zeltir::test::sha256_source;

// Checks the page table built into this binary against the source files, the script digests and
// the portal's start address. Tests that look inside one asset fetch it by path through bytes_of
// and then search or compare its bytes, while quelldatei supplies the file on disk for the full
// comparison. A path missing from the table records a failure and yields an empty view.
std::string_view bytes_of(std::string_view path) {
  for (const auto& asset : zeltir::seiten()) {
    if (asset.path == path) return asset.bytes;
  }
  ADD_FAILURE() << "no asset " << path;
  return {};
}

// A file that cannot be opened records a failure and gives an empty string, which then differs
// from the embedded bytes.
std::string quelldatei(std::string_view name) {
  std::ifstream ein(std::string(ZELTIR_WEB_DIR) + "/" + std::string(name), std::ios::binary);
  EXPECT_TRUE(ein) << name;
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

std::string start_url() { return regeln::Portal::standard().start_url().href(); }

TEST(Seiten, TabelleHatDieFuenfDateienInPfadordnung) {
  const std::pair<std::string_view, std::string_view> erwartet[] = {
      {"/index.html", "text/html"},   {"/offline.html", "text/html"}, {"/offline.js", "text/javascript"},
      {"/seite.css", "text/css"},     {"/start.js", "text/javascript"},
  };
  const auto seiten = zeltir::seiten();
  // Has to stop the test on a mismatch, since the loop indexes erwartet by the table's size.
  ASSERT_EQ(seiten.size(), std::size(erwartet));
  for (std::size_t i = 0; i < seiten.size(); ++i) {
    EXPECT_EQ(seiten[i].path, erwartet[i].first);
    EXPECT_EQ(seiten[i].content_type, erwartet[i].second) << seiten[i].path;
    EXPECT_FALSE(seiten[i].bytes.empty()) << seiten[i].path;
  }
}

TEST(Seiten, EigeneSha256PrueftSichAmBekanntenWert) {
  // Tests the helper itself against a known answer, because the next test uses it as the yardstick
  // for the generated digests.
  EXPECT_EQ(sha256_source("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
}

TEST(Seiten, DigestsSindDieDerAusgeliefertenSkripte) {
  const auto digests = zeltir::skript_digests();
  ASSERT_EQ(digests.size(), 2u);
  EXPECT_EQ(digests[0], sha256_source(bytes_of("/offline.js")));
  EXPECT_EQ(digests[1], sha256_source(bytes_of("/start.js")));
  for (const auto digest : digests) EXPECT_EQ(digest.size(), 53u) << digest;
}

TEST(Seiten, AusgelieferteBytesSindDieQuelldateienMitDerStartadresse) {
  for (const auto& asset : zeltir::seiten()) {
    // Drops the leading slash: /start.js is start.js on disk.
    auto erwartet = quelldatei(asset.path.substr(1));
    constexpr std::string_view platzhalter = "@ZELTIR_START_URL@";
    // Each round searches from the start again and replaces one occurrence, until none is left.
    // This relies on the start address not containing the placeholder itself.
    for (auto stelle = erwartet.find(platzhalter); stelle != std::string::npos; stelle = erwartet.find(platzhalter)) {
      erwartet.replace(stelle, platzhalter.size(), start_url());
    }
    EXPECT_EQ(asset.bytes, erwartet) << asset.path;
    // Catches a placeholder of another name, which would pass the comparison above because it
    // stands in both texts.
    EXPECT_EQ(asset.bytes.find("@ZELTIR_"), std::string_view::npos) << asset.path;
    // The length is passed because a string view need not end in a null byte.
    EXPECT_TRUE(g_utf8_validate(asset.bytes.data(), static_cast<gssize>(asset.bytes.size()), nullptr))
        << asset.path;
  }
}

TEST(Seiten, SkripteHaltenDieStartadresseDesPortals) {
  const auto literal = "\"" + start_url() + "\"";
  // The quotes are part of the literal, so a longer address that merely begins with the start
  // address does not match.
  EXPECT_NE(bytes_of("/start.js").find("window.location.replace(" + literal + ")"), std::string_view::npos);
  EXPECT_NE(bytes_of("/offline.js").find("const STANDARD = " + literal + ";"), std::string_view::npos);
}

TEST(Seiten, SkripteBeginnenMitIhremKommentar) {
  EXPECT_TRUE(bytes_of("/start.js")
                  .starts_with("// Fallback: Das Fenster öffnet das Portal direkt. Diese Seite erscheint nur, "
                               "wenn jemand die App-Startseite aufruft.\n"));
  EXPECT_TRUE(bytes_of("/offline.js")
                  .starts_with("// „Erneut versuchen“ führt zum Portal zurück. Welche Seiten im Fenster "
                               "bleiben, entscheidet allein die Hülle.\n"));
}

// The parts in the order the page must show them.
void erwarte_in_ordnung(std::string_view seite, std::initializer_list<std::string_view> teile) {
  const auto html = bytes_of(seite);
  // Position after the last match. The ASSERT below leaves only this helper, so a calling test
  // goes on with its next statement.
  std::size_t ab = 0;
  for (const auto teil : teile) {
    // Searching from ab makes the order count: a part that occurs only before the previous one is
    // not found.
    const auto stelle = html.find(teil, ab);
    ASSERT_NE(stelle, std::string_view::npos) << seite << ": missing or out of order: " << teil;
    ab = stelle + teil.size();
  }
}

constexpr std::string_view marke = "<p class=\"marke\">ZELTIR<span class=\"punkt\"></span> HUB</p>";

TEST(Seiten, StartseiteInDokumentordnung) {
  erwarte_in_ordnung("/index.html",
                     {"<!DOCTYPE html>", "<html lang=\"de\">", "<meta charset=\"utf-8\">", "<title>ZELTIR HUB</title>",
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
                      "<link rel=\"stylesheet\" href=\"seite.css\">", "<main>", marke,
                      "<p class=\"text\">Das Kundenportal wird geöffnet \u2026</p>", "</main>",
                      "<script src=\"start.js\"></script>", "</body>"});
}

TEST(Seiten, OfflineseiteInDokumentordnung) {
  erwarte_in_ordnung(
      "/offline.html",
      {"<!DOCTYPE html>", "<html lang=\"de\">", "<meta charset=\"utf-8\">", "<title>Keine Verbindung</title>",
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
       "<link rel=\"stylesheet\" href=\"seite.css\">", "<main>", marke, "<h1>Keine Verbindung</h1>",
       "<p class=\"text\">Das Kundenportal ist gerade nicht erreichbar. Bitte prüfen Sie Ihre "
       "Internetverbindung.</p>",
       "<button id=\"erneut\" type=\"button\">Erneut versuchen</button>",
       "<p id=\"status\" class=\"klein\" role=\"status\" aria-live=\"polite\"></p>", "</main>",
       "<script src=\"offline.js\"></script>", "</body>"});
}

TEST(Seiten, OfflineskriptSetztDenPruefhinweis) {
  EXPECT_NE(bytes_of("/offline.js").find("\"Verbindung wird geprüft \u2026\""), std::string_view::npos);
}

TEST(Seiten, KeineInlineSkripteUndKeineHandler) {
  for (const auto seite : {"/index.html", "/offline.html"}) {
    const auto html = bytes_of(seite);
    std::size_t skripte = 0;
    for (auto stelle = html.find("<script"); stelle != std::string_view::npos; stelle = html.find("<script", stelle + 1)) {
      ++skripte;
      // Together with the next check this rules out inline code: the tag opens with src, and its
      // first closing bracket is followed directly by the end tag.
      EXPECT_TRUE(html.substr(stelle).starts_with("<script src=\"")) << seite;
      EXPECT_TRUE(html.substr(html.find('>', stelle)).starts_with("></script>")) << seite;
    }
    // A page that lost its script would pass the loop untouched.
    EXPECT_EQ(skripte, 1u) << seite;
    // Looks for white space, a word starting with "on" and an equals sign, in upper or lower case,
    // as in onclick= or onLoad =. The copy supplies the null-terminated string the function needs.
    EXPECT_FALSE(g_regex_match_simple("\\son[a-z]+\\s*=", std::string(html).c_str(), G_REGEX_CASELESS,
                                      static_cast<GRegexMatchFlags>(0)))
        << seite;
  }
}

TEST(Seiten, StilregelnInIhrerOrdnung) {
  // The selector for html and body together also contains the text of the body rule after it. The
  // second is found as a rule of its own only because the search resumes after the first match.
  erwarte_in_ordnung("/seite.css", {":root {", "* {", "html,\nbody {", "\nbody {", "main {", ".marke {",
                                    ".punkt {", "h1 {", ".text {", ".klein {", "button {", "button:hover {",
                                    "button:focus-visible {", "button:disabled {"});
  // A second call starts again at the top, so these declarations are ordered among themselves
  // only.
  erwarte_in_ordnung("/seite.css",
                     {"font: 16px/1.5 Inter, -apple-system, BlinkMacSystemFont, \"Segoe UI\", Roboto, sans-serif;",
                      "vertical-align: .51em;", "min-height: 1.4em;", "outline: 3px solid #0a0a0a;",
                      "outline-offset: 2px;"});
}

}  // namespace
