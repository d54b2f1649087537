// The product's own pages as the window gets them from the asset origin:
// which page each address shows, and the security policy in force there,
// whose script digests are those of the scripts actually served.
#include <gtest/gtest.h>

#include <glib.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app_window.hpp"
#include "lib/konfiguration.hpp"
#include "lib/seiten.hpp"
#include "regeln/portal.hpp"
#include "support/case_name.hpp"
#include "support/fake_opener.hpp"
#include "support/sha256_source.hpp"
#include "support/window_test.hpp"

namespace {

using app_test::in_page;

std::string eingebaute_startadresse() { return regeln::Portal::standard().start_url().href(); }

// Puts an inline script into the shown page; true when it ran.
bool eingeschleustes_skript_laeuft() {
  in_page(
      "window.verstoesse = [];"
      "document.addEventListener('securitypolicyviolation', e => verstoesse.push(e.originalPolicy));"
      "const eingeschleust = document.createElement('script');"
      "eingeschleust.textContent = 'window.eingeschleustGelaufen = true';"
      "document.documentElement.appendChild(eingeschleust)");
  return in_page("String(window.eingeschleustGelaufen)") == "true";
}

// The policy of the shown page, as the refusal of an inline script reports it.
std::string richtlinie_der_seite() {
  if (eingeschleustes_skript_laeuft()) return "";
  window_test::spin_until([] { return in_page("verstoesse.length") != "0"; });
  return in_page("verstoesse[0]");
}

// Directive name to its sources, as a browser splits a policy.
std::map<std::string, std::vector<std::string>> direktiven(const std::string& richtlinie) {
  std::map<std::string, std::vector<std::string>> alle;
  std::istringstream teile(richtlinie);
  for (std::string teil; std::getline(teile, teil, ';');) {
    std::istringstream woerter(teil);
    std::string name;
    if (!(woerter >> name)) continue;
    auto& quellen = alle[name];
    for (std::string quelle; woerter >> quelle;) quellen.push_back(quelle);
  }
  return alle;
}

// The bytes the web view received for the shown document.
std::string bytes_der_seite() {
  struct Antwort {
    bool fertig = false;
    std::string bytes;
  } antwort;
  webkit_web_resource_get_data(
      webkit_web_view_get_main_resource(app_test::main_view()), nullptr,
      [](GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
        auto* a = static_cast<Antwort*>(daten);
        gsize laenge = 0;
        guchar* bytes = webkit_web_resource_get_data_finish(WEBKIT_WEB_RESOURCE(quelle), ergebnis, &laenge, nullptr);
        if (bytes) a->bytes.assign(reinterpret_cast<const char*>(bytes), laenge);
        g_free(bytes);
        a->fertig = true;
      },
      &antwort);
  window_test::spin_until([&] { return antwort.fertig; });
  return antwort.bytes;
}

struct Seitenantwort {
  std::string name;
  std::string adresse;
  std::string titel;
  bool offlineseite;
};

void PrintTo(const Seitenantwort& s, std::ostream* out) { *out << s.adresse; }

class Assetursprung : public testing::TestWithParam<Seitenantwort> {};

// Each page's own script runs: the offline page's puts the focus on its
// button, the start page's tries to go to the built-in portal, which this
// window's guard hands to the system. A key press of the user first: after a
// start, only a user action lets the next one through.
TEST_P(Assetursprung, ZeigtDieSeiteDerAdresseUndIhrSkriptLaeuft) {
  window_test::press_key(app_test::main_window(), GDK_KEY_Shift_L);
  const std::size_t geoeffnet = window_test::opener_calls().size();
  ASSERT_TRUE(app_test::open_page(GetParam().adresse));
  EXPECT_EQ(in_page("document.title"), GetParam().titel);
  if (GetParam().offlineseite) {
    EXPECT_EQ(in_page("document.activeElement.id"), "erneut");
  } else {
    EXPECT_EQ(in_page("document.querySelector('.text').textContent"), "Das Kundenportal wird geöffnet …");
    EXPECT_EQ(app_test::opened_after(geoeffnet), eingebaute_startadresse());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Adressen, Assetursprung,
    testing::Values(Seitenantwort{"Offlineseite", "hubapp://localhost/offline.html", "Keine Verbindung", true},
                    Seitenantwort{"OhneEndung", "hubapp://localhost/offline", "Keine Verbindung", true},
                    Seitenantwort{"Wurzel", "hubapp://localhost/", "ZELTIR HUB", false},
                    Seitenantwort{"UnbekannterPfad", "hubapp://localhost/gibtesnicht", "ZELTIR HUB", false}),
    zeltir::test::CaseName());

struct Datei {
  std::string name;
  std::string pfad;
};

void PrintTo(const Datei& d, std::ostream* out) { *out << d.pfad; }

class OhneRichtlinie : public testing::TestWithParam<Datei> {};

TEST_P(OhneRichtlinie, SkripteUndStilHabenKeine) {
  ASSERT_TRUE(app_test::open_page("hubapp://localhost" + GetParam().pfad));
  EXPECT_TRUE(eingeschleustes_skript_laeuft());
}

INSTANTIATE_TEST_SUITE_P(Dateien, OhneRichtlinie,
                         testing::Values(Datei{"Offlineskript", "/offline.js"}, Datei{"Startskript", "/start.js"},
                                         Datei{"Stil", "/seite.css"}),
                         zeltir::test::CaseName());

class Richtlinie : public testing::TestWithParam<Datei> {};

TEST_P(Richtlinie, GiltAufDerSeiteMitDenDigestsDerAusgeliefertenSkripte) {
  std::vector<std::string> digests;
  for (const char* skript : {"/offline.js", "/start.js"}) {
    ASSERT_TRUE(app_test::open_page(std::string("hubapp://localhost") + skript));
    digests.push_back(zeltir::test::sha256_source(bytes_der_seite()));
  }
  EXPECT_EQ(digests, std::vector<std::string>(zeltir::skript_digests().begin(), zeltir::skript_digests().end()));

  ASSERT_TRUE(app_test::open_page("hubapp://localhost" + GetParam().pfad));
  const std::string richtlinie = richtlinie_der_seite();
  ASSERT_FALSE(richtlinie.empty()) << "an inline script ran";
  auto erwartet = direktiven(zeltir::konfiguration().security_policy);
  erwartet["script-src"].insert(erwartet["script-src"].end(), digests.begin(), digests.end());
  EXPECT_EQ(direktiven(richtlinie), erwartet) << richtlinie;
}

INSTANTIATE_TEST_SUITE_P(Seiten, Richtlinie,
                         testing::Values(Datei{"Offlineseite", "/offline.html"}, Datei{"Startseite", "/index.html"}),
                         zeltir::test::CaseName());

}  // namespace
