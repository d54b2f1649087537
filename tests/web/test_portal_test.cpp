// The test portal and the demo portal's pages, asked by an HTTP client on the
// same main context; no display needed.
#include <gtest/gtest.h>

#include <libsoup/soup.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/spin.hpp"
#include "support/test_portal.hpp"

namespace {

using namespace std::chrono_literals;
using zeltir::test::Request;
using zeltir::test::Response;
using zeltir::test::TestPortal;

// Exercises the test portal's HTTP server with a libsoup client that runs on the same main
// context. The fixture owns one portal and one session: a test registers pages on the portal,
// sends requests with holen, bleibt_ohne_antwort or kopf_abwarten, and checks the answer and the
// requests the portal recorded. Requests are asynchronous and completed by spinning the shared
// context, since a blocking call would also stop the portal from answering. An Antwort carries
// status, body and the message, whose reference it releases when destroyed.
struct Antwort {
  unsigned status = 0;
  std::string body;
  SoupMessageHeaders* headers = nullptr;  // owned by `message`
  SoupMessage* message = nullptr;

  Antwort() = default;
  // headers points into the message, so both move together. Clearing the source's message leaves
  // one owner, and g_object_unref runs once.
  Antwort(Antwort&& andere) noexcept
      : status(andere.status), body(std::move(andere.body)), headers(andere.headers), message(andere.message) {
    andere.message = nullptr;
  }
  Antwort(const Antwort&) = delete;
  ~Antwort() {
    if (message) g_object_unref(message);
  }
  std::string header(const char* name) const {
    const char* wert = soup_message_headers_get_one(headers, name);
    // A missing header and an empty one both come back as an empty string.
    return wert ? wert : "";
  }
};

class PortalTest : public ::testing::Test {
 protected:
  PortalTest() : session_(soup_session_new_with_options("user-agent", "Pruef-Agent/1.0", nullptr)) {
    // Without the jar the session would drop Set-Cookie, and the cookie and visit counter tests
    // would see no cookie come back.
    soup_session_add_feature_by_type(session_, SOUP_TYPE_COOKIE_JAR);
  }
  // Runs before the members are destroyed, so the session goes while the portal still exists.
  ~PortalTest() override { g_object_unref(session_); }

  // One request without following redirects; nothing when it does not get an answer.
  std::optional<Antwort> holen(const std::string& url, const char* methode = "GET", std::string_view body = {}) {
    Antwort antwort;
    antwort.message = soup_message_new(methode, url.c_str());
    // Lets LeitetUm see the 302 itself and keeps the foreign host in its Location from being
    // contacted.
    soup_message_add_flags(antwort.message, SOUP_MESSAGE_NO_REDIRECT);
    if (!body.empty()) {
      GBytes* bytes = g_bytes_new(body.data(), body.size());
      soup_message_set_request_body_from_bytes(antwort.message, "application/x-www-form-urlencoded", bytes);
      g_bytes_unref(bytes);
    }
    struct Stand {
      bool fertig = false;
      GBytes* bytes = nullptr;
      GError* fehler = nullptr;
    } stand;
    soup_session_send_and_read_async(
        session_, antwort.message, G_PRIORITY_DEFAULT, nullptr,
        [](GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
          auto& s = *static_cast<Stand*>(daten);
          // The finish call returns null when it reports an error, so one of bytes and fehler
          // tells the outcome.
          s.bytes = soup_session_send_and_read_finish(SOUP_SESSION(quelle), ergebnis, &s.fehler);
          s.fertig = true;
        },
        &stand);
    zeltir::test::spin_until([&] { return stand.fertig; }, 10s);
    // Set anew by each call, so a test can inspect the outcome of its latest request.
    letzter_fehler_ = stand.fehler ? stand.fehler->code : 0;
    letzte_fehlerart_ = stand.fehler ? stand.fehler->domain : 0;
    if (stand.fehler) g_error_free(stand.fehler);
    // Returning here also releases the message, through the destructor of antwort.
    if (!stand.bytes) return std::nullopt;
    gsize laenge = 0;
    const auto* daten = static_cast<const char*>(g_bytes_get_data(stand.bytes, &laenge));
    // g_bytes_get_data may give null for an empty body; the empty literal then stands in, with
    // length 0.
    antwort.body.assign(daten ? daten : "", laenge);
    g_bytes_unref(stand.bytes);
    antwort.status = soup_message_get_status(antwort.message);
    antwort.headers = soup_message_get_response_headers(antwort.message);
    return antwort;
  }

  // Asks for `pfad`: the request arrives, and no answer comes within a while.
  // The request is aborted then, so the session can go.
  bool bleibt_ohne_antwort(TestPortal& portal, std::string_view pfad) {
    bool fertig = false;
    SoupMessage* nachricht = soup_message_new("GET", portal.url(pfad).c_str());
    soup_session_send_async(
        session_, nachricht, G_PRIORITY_DEFAULT, nullptr,
        [](GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
          GInputStream* strom = soup_session_send_finish(SOUP_SESSION(quelle), ergebnis, nullptr);
          if (strom) g_object_unref(strom);
          *static_cast<bool*>(daten) = true;
        },
        &fertig);
    const bool angekommen = portal.wait_for_request(pfad, 5s).has_value();
    const bool geantwortet = zeltir::test::spin_until([&] { return fertig; }, 500ms);
    // Read before the abort, while it still reflects what the server did.
    const unsigned status = soup_message_get_status(nachricht);
    soup_session_abort(session_);
    // The abort completes the request with an error, and its callback writes to fertig. That has
    // to happen before this function returns and the variable is gone.
    zeltir::test::spin_until([&] { return fertig; }, 5s);
    g_object_unref(nachricht);
    return angekommen && !geantwortet && status == 0;
  }

  // Sends `nachricht` and waits for the head of the answer: the stream of its
  // body, or nullptr when none came in time.
  GInputStream* kopf_abwarten(SoupMessage* nachricht) {
    GInputStream* strom = nullptr;
    soup_session_send_async(
        session_, nachricht, G_PRIORITY_DEFAULT, nullptr,
        [](GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
          *static_cast<GInputStream**>(daten) = soup_session_send_finish(SOUP_SESSION(quelle), ergebnis, nullptr);
        },
        &strom);
    zeltir::test::spin_until([&] { return strom != nullptr; }, 5s);
    return strom;
  }

  TestPortal portal_;
  SoupSession* session_;
  // Error code of the last holen, 0 when it got an answer. A code has meaning only within its
  // domain, which letzte_fehlerart_ holds.
  int letzter_fehler_ = 0;
  GQuark letzte_fehlerart_ = 0;
};

TEST_F(PortalTest, HoertAufLoopbackMitFreiemPort) {
  EXPECT_NE(portal_.port(), 0);
  EXPECT_EQ(portal_.base_url(), "http://127.0.0.1:" + std::to_string(portal_.port()) + "/");
  EXPECT_EQ(portal_.url("/a?b=1"), "http://127.0.0.1:" + std::to_string(portal_.port()) + "/a?b=1");
}

TEST_F(PortalTest, LiefertSeitenUndSonst404) {
  portal_.add_page("/kunden", "<p>Kunden</p>");
  const auto seite = holen(portal_.url("/kunden"));
  ASSERT_TRUE(seite);
  EXPECT_EQ(seite->status, 200u);
  EXPECT_EQ(seite->body, "<p>Kunden</p>");
  EXPECT_EQ(seite->header("Content-Type"), "text/html; charset=utf-8");

  const auto fehlt = holen(portal_.url("/nirgends"));
  ASSERT_TRUE(fehlt);
  EXPECT_EQ(fehlt->status, 404u);
}

TEST_F(PortalTest, ZeichnetAnfragenAuf) {
  portal_.add_page("/formular", "ok");
  ASSERT_TRUE(holen(portal_.url("/formular?a=1&b=%20"), "POST", "feld=wert"));

  const auto anfrage = portal_.wait_for_request("/formular", 1s);
  ASSERT_TRUE(anfrage);
  EXPECT_EQ(anfrage->method, "POST");
  // The record keeps the query undecoded; query_fields below turns %20 into a space.
  EXPECT_EQ(anfrage->query, "a=1&b=%20");
  EXPECT_EQ(anfrage->body, "feld=wert");
  EXPECT_EQ(anfrage->header("user-agent"), "Pruef-Agent/1.0");
  EXPECT_EQ(anfrage->query_fields().at("b"), " ");
  EXPECT_EQ(anfrage->body_fields().at("feld"), "wert");

  portal_.clear_requests();
  EXPECT_TRUE(portal_.requests().empty());
  // With the record cleared, the earlier request must not satisfy the wait.
  EXPECT_FALSE(portal_.wait_for_request("/formular", 50ms));
}

TEST_F(PortalTest, EigeneAntwortMitStatusUndKopfzeilen) {
  portal_.add_handler("/eigen", [](const Request& anfrage) {
    Response antwort = Response::page("Pfad " + anfrage.path);
    antwort.status = 503;
    antwort.headers.emplace_back("X-Probe", "ja");
    return antwort;
  });
  const auto antwort = holen(portal_.url("/eigen"));
  ASSERT_TRUE(antwort);
  EXPECT_EQ(antwort->status, 503u);
  EXPECT_EQ(antwort->header("X-Probe"), "ja");
  EXPECT_EQ(antwort->body, "Pfad /eigen");
}

TEST_F(PortalTest, LeitetUm) {
  portal_.add_redirect("/alt", "http://fremd.zeltir.test/neu");
  const auto antwort = holen(portal_.url("/alt"));
  ASSERT_TRUE(antwort);
  EXPECT_EQ(antwort->status, 302u);
  EXPECT_EQ(antwort->header("Location"), "http://fremd.zeltir.test/neu");
}

TEST_F(PortalTest, DownloadSchlaegtDenNamenUnveraendertVor) {
  // Names with folder parts, reserved characters, quotes, line breaks, control characters,
  // non-ASCII letters and excess length. The header must carry each one intact, and a raw line
  // break in it would start a second header line.
  const std::vector<std::string> namen = {
      "Rechnung:2024?.pdf", "../../etc/passwd", "con.txt", "Übersicht März.pdf", "zitat\"und\\strich.txt",
      "zeile\r\nX-Boese: 1.txt", "\x01steuer\tzeichen.txt", std::string(300, 'x') + ".pdf",
  };
  for (const auto& name : namen) {
    // Registers the same path anew in each round, so the latest registration has to win.
    portal_.add_download("/datei", name, "Inhalt");
    const auto antwort = holen(portal_.url("/datei"));
    ASSERT_TRUE(antwort);
    EXPECT_EQ(antwort->body, "Inhalt");
    // Read with the plain parameter parser: libsoup's Content-Disposition
    // reader would already cut the folder parts off.
    const auto kopf = antwort->header("Content-Disposition");
    // Also guards the pointer arithmetic below, which skips this prefix.
    ASSERT_TRUE(kopf.starts_with("attachment;")) << kopf;
    GHashTable* werte = soup_header_parse_semi_param_list(kopf.c_str() + std::string_view("attachment;").size());
    // The parser has undone quoting and encoding by now, so this compares the plain name.
    EXPECT_STREQ(static_cast<const char*>(g_hash_table_lookup(werte, "filename")), name.c_str()) << kopf;
    soup_header_free_param_list(werte);
  }
}

TEST_F(PortalTest, CookieSeiteSetztDasCookie) {
  portal_.add_cookie_page("/keks", "sitzung=42; Path=/");
  portal_.add_page("/danach", "ok");
  ASSERT_TRUE(holen(portal_.url("/keks")));
  ASSERT_TRUE(holen(portal_.url("/danach")));
  const auto anfrage = portal_.wait_for_request("/danach", 1s);
  ASSERT_TRUE(anfrage);
  // Only name and value come back; attributes such as Path stay with the client.
  EXPECT_EQ(anfrage->header("Cookie"), "sitzung=42");
}

TEST_F(PortalTest, BesuchszaehlerZaehltUeberDasCookie) {
  portal_.add_visit_counter("/besuche");
  // The count lives in the client's cookie: an answer sets the new value, and the jar returns it
  // with the following request.
  for (const auto* erwartet : {"zum <strong>1. Mal", "zum <strong>2. Mal", "zum <strong>3. Mal"}) {
    const auto antwort = holen(portal_.url("/besuche"));
    ASSERT_TRUE(antwort);
    EXPECT_NE(antwort->body.find(erwartet), std::string::npos) << antwort->body;
  }
}

TEST_F(PortalTest, BesuchszaehlerNimmtKaputteCookiesAlsNull) {
  portal_.add_visit_counter("/besuche");
  // No number, an empty value, one too large for 64 bits, and digits followed by a letter. Each
  // must read as 0, which makes the visit the first.
  for (const auto* keks : {"besuche=abc", "besuche=", "besuche=99999999999999999999999", "besuche=3x"}) {
    portal_.add_handler("/setzen", [keks](const Request&) {
      Response antwort = Response::page("ok");
      antwort.headers.emplace_back("Set-Cookie", std::string(keks) + "; Path=/");
      return antwort;
    });
    // Puts the broken value into the jar in place of the count left by the round before; otherwise
    // the page would report a later visit.
    ASSERT_TRUE(holen(portal_.url("/setzen")));
    const auto antwort = holen(portal_.url("/besuche"));
    ASSERT_TRUE(antwort);
    EXPECT_NE(antwort->body.find("zum <strong>1. Mal"), std::string::npos) << keks;
  }
}

TEST_F(PortalTest, LangsameSeiteWirdNieFertigBisDasPortalStoppt) {
  portal_.add_slow_page("/langsam");
  SoupMessage* nachricht = soup_message_new("GET", portal_.url("/langsam").c_str());
  GInputStream* strom = kopf_abwarten(nachricht);
  ASSERT_NE(strom, nullptr);
  EXPECT_EQ(soup_message_get_status(nachricht), 200u);

  // Read everything there is: the text arrives, the end never does.
  struct Lesen {
    std::string text;
    bool ende = false;
    char puffer[4096];
  } stand;
  // Each finished read starts the next one, until the stream ends.
  struct Leser {
    static void lesen(GInputStream* s, Lesen* l) {
      g_input_stream_read_async(s, l->puffer, sizeof l->puffer, G_PRIORITY_DEFAULT, nullptr, &Leser::gelesen, l);
    }
    static void gelesen(GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
      auto* l = static_cast<Lesen*>(daten);
      const auto n = g_input_stream_read_finish(G_INPUT_STREAM(quelle), ergebnis, nullptr);
      // Zero means the end of the stream and a negative number an error; both stop the chain. A
      // stream allows one pending operation at a time, so the next read starts only once this one
      // is finished.
      if (n <= 0) {
        l->ende = true;
        return;
      }
      l->text.append(l->puffer, static_cast<std::size_t>(n));
      lesen(G_INPUT_STREAM(quelle), l);
    }
  };
  Leser::lesen(strom, &stand);
  // Here the timeout is the success: the page must still be open after 300 ms.
  EXPECT_FALSE(zeltir::test::spin_until([&] { return stand.ende; }, 300ms));
  EXPECT_NE(stand.text.find("Diese Seite lädt nie fertig"), std::string::npos) << stand.text;

  portal_.stop();
  // Waiting for the end also finishes the pending read, which writes into stand, before the stream
  // is released.
  EXPECT_TRUE(zeltir::test::spin_until([&] { return stand.ende; }, 5s));
  g_object_unref(strom);
  g_object_unref(nachricht);
}

TEST_F(PortalTest, GestopptWeistVerbindungenAbUndLaeuftNachNeustartWeiter) {
  portal_.add_page("/", "da");
  // Kept for the comparison after the restart, which has to take the same port again.
  const auto port = portal_.port();
  ASSERT_TRUE(holen(portal_.base_url()));

  portal_.stop();
  EXPECT_FALSE(holen(portal_.base_url()));
  EXPECT_EQ(letzter_fehler_, G_IO_ERROR_CONNECTION_REFUSED);

  ASSERT_TRUE(portal_.restart());
  EXPECT_EQ(portal_.port(), port);
  // The page was registered before the stop, so pages have to survive it.
  const auto wieder = holen(portal_.base_url());
  ASSERT_TRUE(wieder);
  EXPECT_EQ(wieder->body, "da");
}

TEST_F(PortalTest, StummeSeiteAntwortetNie) {
  portal_.add_silent_page("/stumm");
  EXPECT_TRUE(bleibt_ohne_antwort(portal_, "/stumm"));
}

TEST_F(PortalTest, AbbruchSetztDieVerbindungZurueck) {
  portal_.add_reset("/abbruch");
  EXPECT_FALSE(holen(portal_.url("/abbruch")));
  EXPECT_EQ(letzte_fehlerart_, G_IO_ERROR);
  EXPECT_EQ(letzter_fehler_, G_IO_ERROR_CONNECTION_CLOSED) << "not a reset";
  // Shows that the connection was dropped after the request had arrived, not before.
  EXPECT_FALSE(portal_.requests_for("/abbruch").empty());
}

// Over https the certificate is one nobody trusts: the client refuses it. One
// that accepts it gets the page, so the server speaks TLS with it.
TEST_F(PortalTest, HttpsMitEinemZertifikatDemNiemandTraut) {
  TestPortal sicher(0, zeltir::test::Scheme::Https);
  sicher.add_page("/", "geheim");
  EXPECT_EQ(sicher.base_url(), "https://127.0.0.1:" + std::to_string(sicher.port()) + "/");

  EXPECT_FALSE(holen(sicher.base_url()));
  EXPECT_EQ(letzte_fehlerart_, G_TLS_ERROR);
  EXPECT_EQ(letzter_fehler_, G_TLS_ERROR_BAD_CERTIFICATE);
  // The handshake fails before any HTTP is sent, so nothing is recorded.
  EXPECT_TRUE(sicher.requests().empty());

  GTlsCertificateFlags fehler = GTlsCertificateFlags(0);
  // holen creates its message internally, so the test reaches it through the session:
  // request-queued fires for the new message, and the accept-certificate handler is attached
  // there. The address of fehler is passed through both.
  gulong akzeptieren = g_signal_connect(
      session_, "request-queued", G_CALLBACK(+[](SoupSession*, SoupMessage* nachricht, gpointer daten) {
        g_signal_connect(nachricht, "accept-certificate",
                         G_CALLBACK(+[](SoupMessage*, GTlsCertificate*, GTlsCertificateFlags f, gpointer d) {
                           *static_cast<GTlsCertificateFlags*>(d) = f;
                           return TRUE;
                         }),
                         daten);
      }),
      &fehler);
  const auto seite = holen(sicher.base_url());
  // The handler holds a pointer to the local fehler and must not outlast it.
  g_signal_handler_disconnect(session_, akzeptieren);
  ASSERT_TRUE(seite);
  EXPECT_EQ(seite->body, "geheim");
  // The flags are a bit mask, so equality also rules out a wrong identity or an expired date.
  EXPECT_EQ(fehler, G_TLS_CERTIFICATE_UNKNOWN_CA) << "signed by itself, for 127.0.0.1, and valid now";
}

TEST_F(PortalTest, FesterPortWirdGenommen) {
  const auto frei = portal_.port();
  portal_.stop();
  TestPortal zweites(frei);
  EXPECT_EQ(zweites.port(), frei);
  EXPECT_FALSE(portal_.restart());  // the port is taken now
}

TEST_F(PortalTest, JedeSeiteDerDemoUebersichtWirdGeliefert) {
  portal_.add_demo_pages();
  const auto uebersicht = holen(portal_.base_url());
  ASSERT_TRUE(uebersicht);
  ASSERT_EQ(uebersicht->status, 200u);

  // Named here in addition to the links that the overview page yields; the set removes duplicates.
  std::set<std::string> pfade = {"/demo.css", "/demo.js"};
  // Captures local addresses only, those that start with a slash.
  const std::regex link("href=\"(/[^\"]*)\"");
  for (std::sregex_iterator treffer(uebersicht->body.begin(), uebersicht->body.end(), link), ende; treffer != ende;
       ++treffer) {
    pfade.insert((*treffer)[1]);
  }
  // Keeps the loop from passing on a nearly empty set, should the pattern stop matching.
  EXPECT_GE(pfade.size(), 10u);
  for (const auto& pfad : pfade) {
    // Never finishes (see above), never answers, resets the connection.
    if (pfad == "/langsam" || pfad == "/stumm" || pfad == "/abbruch") continue;
    const auto seite = holen(portal_.url(pfad));
    ASSERT_TRUE(seite) << pfad;
    EXPECT_EQ(seite->status, 200u) << pfad;
  }
}

// The images and scripts of the demo's pages are there too.
TEST_F(PortalTest, JedeSeiteDerDemoHatIhreBilderUndSkripte) {
  portal_.add_demo_pages();
  const std::regex quelle("src=\"(/[^\"]*)\"");
  std::set<std::string> quellen;
  for (const char* pfad : {"/bilder", "/dialoge", "/verlassen", "/ende", "/haengen", "/sturm", "/suchen"}) {
    const auto seite = holen(portal_.url(pfad));
    ASSERT_TRUE(seite) << pfad;
    for (std::sregex_iterator treffer(seite->body.begin(), seite->body.end(), quelle), ende; treffer != ende;
         ++treffer) {
      quellen.insert((*treffer)[1]);
    }
  }
  // An exact comparison: a missing source fails, and so does one that is new.
  EXPECT_EQ(quellen, (std::set<std::string>{"/bild/marke.svg", "/bild/umsatz.svg", "/demo.js", "/verhalten.js"}));
  for (const auto& pfad : quellen) {
    const auto datei = holen(portal_.url(pfad));
    ASSERT_TRUE(datei) << pfad;
    EXPECT_EQ(datei->status, 200u) << pfad;
  }
  EXPECT_EQ(holen(portal_.url("/bild/umsatz.svg"))->header("Content-Type"), "image/svg+xml");
}

// The storm's 200 files, each with a name of its own; no other number.
TEST_F(PortalTest, DerDownloadSturmHatZweihundertDateien) {
  portal_.add_demo_pages();
  // The number in the name is padded to three digits, so 42 gives Sturm-042.txt, while the body
  // shows it unpadded.
  for (const auto& [nummer, name] : std::vector<std::pair<std::string, std::string>>{
           {"1", "Sturm-001.txt"}, {"42", "Sturm-042.txt"}, {"200", "Sturm-200.txt"}}) {
    const auto datei = holen(portal_.url("/download/sturm?nummer=" + nummer));
    ASSERT_TRUE(datei) << nummer;
    EXPECT_EQ(datei->status, 200u) << nummer;
    EXPECT_EQ(datei->header("Content-Disposition"), "attachment; filename=\"" + name + "\"") << nummer;
    EXPECT_EQ(datei->body, "Datei " + nummer + " von 200\n");
  }
  // The values just outside 1 to 200, then trailing text, an empty value and a sign.
  for (const char* falsch : {"0", "201", "7x", "", "-1"}) {
    const auto datei = holen(portal_.url(std::string("/download/sturm?nummer=") + falsch));
    ASSERT_TRUE(datei) << falsch;
    EXPECT_EQ(datei->status, 404u) << falsch;
  }
}

// 30 MiB announced, and the bytes come a block at a time, a second apart.
TEST_F(PortalTest, DerLangsameDownloadKuendigtSeineLaengeAnUndKommtLangsam) {
  portal_.add_demo_pages();
  SoupMessage* nachricht = soup_message_new("GET", portal_.url("/download/langsam").c_str());
  GInputStream* strom = kopf_abwarten(nachricht);
  ASSERT_NE(strom, nullptr);
  SoupMessageHeaders* kopf = soup_message_get_response_headers(nachricht);
  // 30 times 1048576, which is 31457280 bytes.
  EXPECT_EQ(soup_message_headers_get_content_length(kopf), goffset{30} << 20);
  EXPECT_STREQ(soup_message_headers_get_one(kopf, "Content-Disposition"), "attachment; filename=\"Langsamer-Download.bin\"");

  // Reads until more than one block has come: the second waits its pause.
  struct Lesen {
    gsize gelesen = 0;
    bool fehler = false;
    bool fertig = false;
    char puffer[64 * 1024];
  } lesen;
  const auto start = std::chrono::steady_clock::now();
  // Goes on past 1 MiB. A read delivers at most 64 KiB, and 16 full ones make exactly 1048576
  // bytes, so at least 17 are needed.
  while (lesen.gelesen <= (gsize{1} << 20) && !lesen.fehler) {
    // Cleared before the read starts, or the wait below would return at once on the previous
    // result.
    lesen.fertig = false;
    g_input_stream_read_async(
        strom, lesen.puffer, sizeof lesen.puffer, G_PRIORITY_DEFAULT, nullptr,
        [](GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
          auto& l = *static_cast<Lesen*>(daten);
          const gssize n = g_input_stream_read_finish(G_INPUT_STREAM(quelle), ergebnis, nullptr);
          if (n > 0) {
            l.gelesen += static_cast<gsize>(n);
          } else {
            // An early end counts as an error too, since 30 MiB were announced.
            l.fehler = true;
          }
          l.fertig = true;
        },
        &lesen);
    ASSERT_TRUE(zeltir::test::spin_until([&] { return lesen.fertig; }, 5s));
  }
  EXPECT_FALSE(lesen.fehler);
  // Slightly less than the one-second pause, which leaves room for timer tolerance.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 800ms);
  soup_session_abort(session_);
  g_object_unref(strom);
  g_object_unref(nachricht);
}

TEST_F(PortalTest, DemoHatEineSeiteOhneAntwortUndEinenAbbruch) {
  portal_.add_demo_pages();
  EXPECT_FALSE(holen(portal_.url("/abbruch")));
  EXPECT_EQ(letzter_fehler_, G_IO_ERROR_CONNECTION_CLOSED);
  EXPECT_TRUE(bleibt_ohne_antwort(portal_, "/stumm"));
}

TEST_F(PortalTest, DemoLinksNachAussenFolgenDemPort) {
  portal_.add_demo_pages();
  const auto seite = holen(portal_.url("/navigation"));
  ASSERT_TRUE(seite);
  const auto port = std::to_string(portal_.port());
  const auto anderer = std::to_string(portal_.port() + 1);
  // The first three differ from the portal's own address in host name, port or user part. Each
  // text is compared only as the beginning of a link, so the rest of the address is left open.
  for (const auto& adresse : std::vector<std::string>{"http://localhost:" + port + "/", "http://127.0.0.1:" + anderer + "/",
                              "http://nutzer@127.0.0.1:" + port + "/", "mailto:", "tel:", "file:", "data:",
                              "javascript:", "ftp:", "ws:", "about:srcdoc"}) {
    EXPECT_NE(seite->body.find("href=\"" + adresse), std::string::npos) << adresse;
  }
}

TEST_F(PortalTest, DemoZeigtEingabenNurMaskiert) {
  portal_.add_demo_pages();
  // %3C and %3E decode to angle brackets. The raw tag must be absent and the escaped text present,
  // so a page that simply dropped the value would not pass either.
  const auto ziel = holen(portal_.url("/ziel?von=%3Cscript%3E"));
  ASSERT_TRUE(ziel);
  EXPECT_EQ(ziel->body.find("<script>"), std::string::npos);
  EXPECT_NE(ziel->body.find("&lt;script&gt;"), std::string::npos);

  // The same for a value that arrives in a POST body.
  const auto formular = holen(portal_.url("/formular"), "POST", "nachricht=%3Cb%3E");
  ASSERT_TRUE(formular);
  EXPECT_NE(formular->body.find("&lt;b&gt;"), std::string::npos);
}

}  // namespace
