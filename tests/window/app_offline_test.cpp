// What the embedded pages do: the start page tries to forward without leaving
// a history entry, the offline page's retry goes to its return address
// ("ziel") only when that is an http or https address, and only once, and the
// page names a certificate that was not accepted ("grund") in its own words.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "regeln/portal.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/fake_opener.hpp"
#include "support/window_test.hpp"

namespace {

using app_test::in_page;
using app_test::offline_page;
using window_test::portal;

// The built-in portal's start address: the literal of both page scripts.
std::string eingebaute_startadresse() { return regeln::Portal::standard().start_url().href(); }

guint verlaufslaenge() {
  return webkit_back_forward_list_get_length(webkit_web_view_get_back_forward_list(app_test::main_view()));
}

class EigeneSeiten : public testing::Test {
 protected:
  void SetUp() override {
    portal().add_page("/konto", "<!DOCTYPE html><title>Konto</title>");
    portal().add_page("/zurueck", "<!DOCTYPE html><title>Zurück</title>");
  }
};

// The start page forwards to the built-in portal, which is not this window's
// portal: the guard gives it to the system (within the user's click on the
// page before), and the window stays. What shows is the attempt, and that it
// added nothing to the history.
TEST_F(EigeneSeiten, StartseiteLeitetOhneVerlaufseintragWeiter) {
  ASSERT_TRUE(app_test::open_page(portal().url("/konto")));
  ASSERT_TRUE(app_test::click("document.body"));
  const std::size_t geoeffnet = window_test::opener_calls().size();
  const guint vorher = verlaufslaenge();

  ASSERT_TRUE(app_test::open_page("hubapp://localhost/index.html"));

  EXPECT_EQ(app_test::opened_after(geoeffnet), eingebaute_startadresse());
  EXPECT_EQ(app_test::shown_address(), "hubapp://localhost/index.html");
  EXPECT_EQ(verlaufslaenge(), vorher + 1);  // the start page's own entry only
  EXPECT_EQ(in_page("String(history.length)"), std::to_string(vorher + 1));
}

struct Rueckkehr {
  std::string name;
  std::string adresse;  // of the offline page
};

void PrintTo(const Rueckkehr& r, std::ostream* out) { *out << r.adresse; }

class StandardRueckkehr : public EigeneSeiten, public testing::WithParamInterface<Rueckkehr> {};

// A return address that is missing or not a lower-case http(s) address is
// ignored: the retry leads to the built-in start address (here handed to the
// system, as the guard does with any address outside this window's portal,
// for the user's click).
TEST_P(StandardRueckkehr, ErneutVersuchenFuehrtZurEingebautenStartadresse) {
  ASSERT_TRUE(app_test::open_page(GetParam().adresse));
  const std::size_t geoeffnet = window_test::opener_calls().size();
  portal().clear_requests();

  ASSERT_TRUE(app_test::click("erneut"));

  EXPECT_EQ(app_test::opened_after(geoeffnet), eingebaute_startadresse());
  EXPECT_EQ(in_page("document.getElementById('status').textContent"), "Verbindung wird geprüft …");
  EXPECT_EQ(in_page("String(erneut.disabled)"), "true");
  EXPECT_EQ(app_test::shown_address(), GetParam().adresse);
  EXPECT_TRUE(portal().requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ziele, StandardRueckkehr,
    testing::Values(Rueckkehr{"OhneAbfrage", "hubapp://localhost/offline.html"},
                    Rueckkehr{"LeeresZiel", "hubapp://localhost/offline.html?ziel="},
                    Rueckkehr{"Mailto", offline_page("mailto:x@y")},
                    Rueckkehr{"RelativerPfad", offline_page("/konto")},
                    Rueckkehr{"GrossesHttp", offline_page("HTTP://127.0.0.1/konto")},
                    Rueckkehr{"GrossesHttps", offline_page("HTTPS://127.0.0.1/konto")}),
    zeltir::test::CaseName());

TEST_F(EigeneSeiten, ErneutVersuchenFuehrtZumAngegebenenPortalziel) {
  ASSERT_TRUE(app_test::open_page(offline_page(portal().url("/zurueck?von=offline"))));
  portal().clear_requests();
  const unsigned geladen = app_test::finished_loads();

  in_page("erneut.click()");

  auto anfrage = portal().wait_for_request("/zurueck");
  ASSERT_TRUE(anfrage);
  EXPECT_EQ(anfrage->query, "von=offline");
  EXPECT_TRUE(app_test::wait_for_page(portal().url("/zurueck?von=offline"), geladen));
}

struct Grund {
  std::string name;
  std::string abfrage;  // after "ziel"
  std::string text;     // of the explanation
  std::string ueberschrift = "Keine Verbindung";  // the heading and the title
};

void PrintTo(const Grund& g, std::ostream* out) { *out << g.abfrage; }

class OfflineGrund : public EigeneSeiten, public testing::WithParamInterface<Grund> {};

// Only the reason the shell names changes the text and the heading; the retry stays as it is.
TEST_P(OfflineGrund, BestimmtDenText) {
  const std::string adresse = offline_page(portal().url("/zurueck")) + GetParam().abfrage;
  ASSERT_TRUE(app_test::open_page(adresse));
  EXPECT_EQ(app_test::explanation(), GetParam().text);
  EXPECT_EQ(in_page("document.querySelector('h1').textContent"), GetParam().ueberschrift);
  EXPECT_EQ(in_page("document.title"), GetParam().ueberschrift);
  if (GetParam().name == "Zertifikat") app_test::screenshot_if_asked("offline_zertifikat");
  portal().clear_requests();
  const unsigned geladen = app_test::finished_loads();
  in_page("erneut.click()");
  EXPECT_TRUE(portal().wait_for_request("/zurueck"));
  EXPECT_TRUE(app_test::wait_for_page(portal().url("/zurueck"), geladen));
}

INSTANTIATE_TEST_SUITE_P(
    Gruende, OfflineGrund,
    testing::Values(Grund{"OhneGrund", "", app_test::kNoConnectionText},
                    Grund{"Zertifikat", "&grund=zertifikat", app_test::kCertificateText, "Keine sichere Verbindung"},
                    Grund{"Unbekannt", "&grund=verbindung", app_test::kNoConnectionText},
                    Grund{"GrossGeschrieben", "&grund=ZERTIFIKAT", app_test::kNoConnectionText},
                    Grund{"Leer", "&grund=", app_test::kNoConnectionText},
                    Grund{"EinNameAusDemPrototyp", "&grund=constructor", app_test::kNoConnectionText}),
    zeltir::test::CaseName());

TEST_F(EigeneSeiten, ZweiSchnelleVersucheSindEineNavigation) {
  ASSERT_TRUE(app_test::open_page(offline_page(portal().url("/zurueck"))));
  portal().clear_requests();
  const unsigned geladen = app_test::finished_loads();

  in_page("erneut.click(); erneut.click(); window.dispatchEvent(new Event('online'))");

  ASSERT_TRUE(app_test::wait_for_page(portal().url("/zurueck"), geladen));
  EXPECT_EQ(portal().requests_for("/zurueck").size(), 1u);
}

// The button has the focus when the page opens, so Enter retries at once.
TEST_F(EigeneSeiten, KnopfHatDenFokusUndEnterVersuchtEsErneut) {
  ASSERT_TRUE(app_test::open_page(offline_page(portal().url("/zurueck"))));
  EXPECT_EQ(in_page("document.activeElement.id"), "erneut");
  portal().clear_requests();
  const unsigned geladen = app_test::finished_loads();

  window_test::press_key(app_test::main_window(), GDK_KEY_Return);

  EXPECT_TRUE(portal().wait_for_request("/zurueck"));
  EXPECT_TRUE(app_test::wait_for_page(portal().url("/zurueck"), geladen));
}

}  // namespace
