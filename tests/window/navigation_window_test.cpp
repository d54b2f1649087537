// The navigation boundary of the portal window, as a user meets it: what
// stays in the window, what reaches the system's default handler (the fake
// one of fake_opener.sh, which records its arguments), what is dropped
// without a trace, and that no page ever gets a second window.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_window.hpp"
#include "load_log.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/fake_opener.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::main_shell_window;
using app_test::main_view;
using app_test::shown_address;
using window_test::OpenerCall;
using window_test::portal;

constexpr const char* kInhalt = "Portalseite";
// What this script address would do if it ran: change the page.
constexpr const char* kScript = "javascript:document.getElementById('inhalt').textContent='ersetzt'";

std::string port_text() { return std::to_string(portal().port()); }

// A port on the portal host that is not the portal's.
std::string other_port_text() { return std::to_string(portal().port() == 65535 ? 65534 : portal().port() + 1); }

// The text of the element #inhalt of the main frame, or of the frame the
// expression `document` names.
std::string text_of(const std::string& document = "document") {
  return window_test::evaluate(main_view(), "(" + document + ".getElementById('inhalt') || {}).textContent || ''")
      .value_or("?");
}

// How often the web view has asked the window what to do with a navigation
// or a new window. Counts emissions of its signals, whoever answers them.
class Decisions {
 public:
  Decisions() {
    const GType type = WEBKIT_TYPE_WEB_VIEW;
    for (const char* signal : {"decide-policy", "create"}) {
      const guint id = g_signal_lookup(signal, type);
      hooks_.push_back({id, g_signal_add_emission_hook(id, 0, count, this, nullptr)});
    }
  }
  ~Decisions() {
    for (const auto& [id, hook] : hooks_) g_signal_remove_emission_hook(id, hook);
  }
  Decisions(const Decisions&) = delete;
  Decisions& operator=(const Decisions&) = delete;

  std::size_t asked() const { return asked_; }

 private:
  static gboolean count(GSignalInvocationHint* hint, guint, const GValue* values, gpointer self) {
    auto* decisions = static_cast<Decisions*>(self);
    // Responses are not navigations.
    const bool response = hint->signal_id == decisions->hooks_.front().first &&
                          g_value_get_enum(&values[2]) == WEBKIT_POLICY_DECISION_TYPE_RESPONSE;
    if (!response) ++decisions->asked_;
    return TRUE;
  }

  std::vector<std::pair<guint, gulong>> hooks_;
  std::size_t asked_ = 0;
};

void click(const std::string& element, GdkModifierType modifiers = GdkModifierType(0), guint button = 1) {
  EXPECT_TRUE(app_test::click(element, modifiers, button)) << element;
}

void run(const std::string& script) { window_test::evaluate(main_view(), script + "; 0"); }

// Every test starts on a portal page of its own, which the user has clicked
// into (the system opener starts only for the user's actions, one start for
// each), with the handler's record and the portal's requests cleared.
class Navigationsgrenze : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    portal().add_page("/ziel", "<!doctype html><title>Ziel</title><p id=\"inhalt\">Zielseite</p>");
    portal().add_page("/rahmen", "<!doctype html><title>Rahmen</title><p id=\"inhalt\">Rahmenseite</p>"
                                 "<a id=\"hinaus\" href=\"http://localhost:" + port_text() + "/aus-dem-rahmen\">hinaus</a>"
                                 "<a id=\"drinnen\" href=\"/ziel\">drinnen</a>");
  }

  void SetUp() override {
    ASSERT_TRUE(window_test::fake_opener_registered()) << "run under fake_opener.sh";
    ASSERT_NE(main_shell_window(), nullptr);
  }

  void TearDown() override { EXPECT_EQ(window_test::shown_toplevels().size(), 1u) << "a second window is shown"; }

  // Shows a portal page with `body` after the text "Portalseite", waits
  // until it has loaded and clicks that text.
  void show(const std::string& body) {
    static int pages = 0;
    page_ = portal().url("/grenze/" + std::to_string(++pages));
    portal().add_page(page_.substr(page_.find("/grenze")),
                      "<!doctype html><title>Grenze</title>"
                      "<style>a, button, iframe { display: block; width: 320px; height: 40px; margin: 4px; }</style>"
                      "<p id=\"inhalt\">" + std::string(kInhalt) + "</p>" + body);
    ASSERT_TRUE(main_shell_window()->navigate(url::parse_optional(page_).value()));
    ASSERT_TRUE(window_test::spin_until([&] { return shown_address() == page_ && !webkit_web_view_is_loading(main_view()); }));
    ASSERT_EQ(text_of(), kInhalt);
    click("document.getElementById('inhalt')");
    window_test::clear_opener_calls();
    portal().clear_requests();
    numbers_before_ = window_test::watches_taken();
  }

  // Waits for the handler's first call, then a little longer for any that
  // should not come: a second start would come from the requests the page
  // sent with the first, which arrive within milliseconds of each other, so
  // 300 ms is many times enough; then until every handler has written.
  std::vector<OpenerCall> handler_calls() {
    window_test::wait_for_opener_calls(1);
    window_test::spin_for(300ms);
    return window_test::opener_calls_once_written();
  }

  // The page shown by show() is still there, unchanged, and took no number.
  void expect_page_stays() {
    EXPECT_EQ(shown_address(), page_);
    EXPECT_FALSE(webkit_web_view_is_loading(main_view()));
    EXPECT_EQ(text_of(), kInhalt);
    EXPECT_EQ(window_test::watches_taken(), numbers_before_);
  }

  // The window went to `address` and shows it, with no call of the handler.
  void expect_shown(const std::string& address, const std::string& text) {
    ASSERT_TRUE(window_test::spin_until([&] { return shown_address() == address && !webkit_web_view_is_loading(main_view()); }))
        << "shows " << shown_address();
    EXPECT_EQ(text_of(), text);
    // The navigation that brought the page was decided before it loaded.
    EXPECT_EQ(window_test::opener_calls_once_written(), std::vector<OpenerCall>{});
  }

  std::string page_;
  std::uint64_t numbers_before_ = 0;
};

TEST_F(Navigationsgrenze, DieHandlerAttrappeIstDieVorgabeFuerJedesSchemaDerTests) {
  for (const char* scheme : {"http", "https", "mailto", "tel", "file", "data", "javascript", "about", "ftp", "ws", "wss"}) {
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme);
    ASSERT_NE(handler, nullptr) << scheme;
    EXPECT_STREQ(g_app_info_get_id(handler), "zeltir-fake-opener.desktop") << scheme;
    g_object_unref(handler);
  }
}

// Each way a page can send the window somewhere, to a portal page and to
// another host.
enum class Way { Link, CtrlClick, ShiftClick, BlankLink, WindowOpen, Script, FormPost };

struct WayCase {
  const char* name;
  Way way;
};

class Navigationswege : public Navigationsgrenze, public testing::WithParamInterface<WayCase> {
 protected:
  // Shows a page that can reach `target` the case's way, and takes it.
  void go(const std::string& target) {
    show("<a id=\"link\" href=\"" + target + "\">Link</a>"
         "<a id=\"blank\" target=\"_blank\" href=\"" + target + "\">Neues Fenster</a>"
         "<form method=\"post\" action=\"" + target + "\"><input name=\"feld\" value=\"wert\">"
         "<button id=\"senden\">Senden</button></form>");
    switch (GetParam().way) {
      case Way::Link: click("document.getElementById('link')"); break;
      case Way::CtrlClick: click("document.getElementById('link')", GDK_CONTROL_MASK); break;
      case Way::ShiftClick: click("document.getElementById('link')", GDK_SHIFT_MASK); break;
      case Way::BlankLink: click("document.getElementById('blank')"); break;
      case Way::WindowOpen: run("window.open('" + target + "')"); break;
      case Way::Script: run("location.href = '" + target + "'"); break;
      case Way::FormPost: click("document.getElementById('senden')"); break;
    }
  }
};

TEST_P(Navigationswege, EinPortalzielLaedtInsFensterUndNimmtEineNummer) {
  go(portal().url("/ziel"));
  expect_shown(portal().url("/ziel"), "Zielseite");
  EXPECT_EQ(window_test::watches_taken(), numbers_before_ + 1);
  ASSERT_EQ(portal().requests_for("/ziel").size(), 1u);
  EXPECT_EQ(portal().requests_for("/ziel")[0].method, GetParam().way == Way::FormPost ? "POST" : "GET");
}

TEST_P(Navigationswege, EinAndererHostGehtAnDenHandlerUndDieSeiteBleibt) {
  const std::string target = "http://localhost:" + port_text() + "/fremd";
  go(target);
  EXPECT_EQ(handler_calls(), std::vector<OpenerCall>{{target}});
  expect_page_stays();
  EXPECT_TRUE(portal().requests_for("/fremd").empty());
}

INSTANTIATE_TEST_SUITE_P(Wege, Navigationswege,
                         testing::Values(WayCase{"Link", Way::Link}, WayCase{"StrgKlick", Way::CtrlClick},
                                         WayCase{"UmschaltKlick", Way::ShiftClick},
                                         WayCase{"LinkMitZielBlank", Way::BlankLink},
                                         WayCase{"WindowOpen", Way::WindowOpen}, WayCase{"Skript", Way::Script},
                                         WayCase{"Formularversand", Way::FormPost}),
                         zeltir::test::CaseName());

// Links to addresses outside the portal: each reaches the handler as exactly
// one argument, the address's full text, however a shell would read it.
struct LeavingCase {
  const char* name;
  std::string (*target)();
};

class HinausfuehrendeLinks : public Navigationsgrenze, public testing::WithParamInterface<LeavingCase> {};

TEST_P(HinausfuehrendeLinks, GehenAlsEinArgumentAnDenHandlerUndDieSeiteBleibt) {
  const std::string target = GetParam().target();
  show("<a id=\"link\" href=\"" + target + "\">Link</a>");
  click("document.getElementById('link')");
  EXPECT_EQ(handler_calls(), std::vector<OpenerCall>{{target}});
  expect_page_stays();
  EXPECT_TRUE(portal().requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ziele, HinausfuehrendeLinks,
    testing::Values(
        LeavingCase{"AndererHost", [] { return "http://localhost:" + port_text() + "/seite"; }},
        LeavingCase{"DerPortalhostAufEinemAnderenPort", [] { return "http://127.0.0.1:" + other_port_text() + "/"; }},
        LeavingCase{"EinNutzername", [] { return "http://kunde@127.0.0.1:" + port_text() + "/konto"; }},
        LeavingCase{"EinNutzernameUndPasswort",
                    [] { return "http://kunde:geheim@127.0.0.1:" + port_text() + "/konto"; }},
        LeavingCase{"HttpsAufDemPortalhost", [] { return "https://127.0.0.1:" + port_text() + "/"; }},
        LeavingCase{"Shellzeichen",
                    [] { return std::string("https://example.org/a;b?x=1&y=$HOME&z=`id`|cat#--help"); }},
        LeavingCase{"Mail", [] { return std::string("mailto:kundendienst@example.org?subject=Frage"); }},
        LeavingCase{"Telefon", [] { return std::string("tel:+4930123456"); }}),
    zeltir::test::CaseName());

// Addresses nobody opens: neither the window nor the handler shows anything.
enum class Trigger { Link, BlankLink, WindowOpen };

struct RefusedCase {
  const char* name;
  Trigger trigger;
  std::string target;
};

class AbgelehnteZiele : public Navigationsgrenze, public testing::WithParamInterface<RefusedCase> {};

TEST_P(AbgelehnteZiele, AendernNichtsSichtbares) {
  const RefusedCase& c = GetParam();
  show("<a id=\"link\" href=\"" + c.target + "\"" + (c.trigger == Trigger::BlankLink ? " target=\"_blank\"" : "") +
       ">Link</a>");
  Decisions decisions;
  if (c.trigger == Trigger::WindowOpen) {
    run("window.open(document.getElementById('link').href)");
  } else {
    click("document.getElementById('link')");
  }
  // The web view refuses some of these itself and never asks: then wait the whole bound.
  window_test::spin_until([&] { return decisions.asked() > 0; }, 2s);
  EXPECT_EQ(window_test::opener_calls_once_written(), std::vector<OpenerCall>{});
  expect_page_stays();
  EXPECT_TRUE(portal().requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ziele, AbgelehnteZiele,
    testing::Values(RefusedCase{"Datei", Trigger::Link, "file:///etc/hostname"},
                    RefusedCase{"DateiInEinemNeuenFenster", Trigger::WindowOpen, "file:///etc/hostname"},
                    RefusedCase{"Daten", Trigger::Link, "data:text/html,<p id=inhalt>Daten</p>"},
                    RefusedCase{"DatenInEinemNeuenFenster", Trigger::WindowOpen,
                                "data:text/html,<p id=inhalt>Daten</p>"},
                    RefusedCase{"SkriptInEinemNeuenFenster", Trigger::WindowOpen, kScript},
                    RefusedCase{"SkriptMitNeuemFensterAlsZiel", Trigger::BlankLink, kScript},
                    RefusedCase{"Ftp", Trigger::Link, "ftp://127.0.0.1/datei"},
                    RefusedCase{"WebSocket", Trigger::Link, "ws://127.0.0.1/kanal"},
                    RefusedCase{"SichererWebSocket", Trigger::Link, "wss://127.0.0.1/kanal"},
                    RefusedCase{"AboutSrcdoc", Trigger::Link, "about:srcdoc"},
                    RefusedCase{"AboutBlankMitFragment", Trigger::Link, "about:blank#oben"}),
    zeltir::test::CaseName());

// The web view would run it without asking; the window asks the guard itself.
TEST_F(Navigationsgrenze, EineVomFensterVerlangteSkriptadresseWirdAbgelehnt) {
  show("");
  EXPECT_FALSE(main_shell_window()->navigate(url::parse_optional(kScript).value()));
  EXPECT_EQ(window_test::opener_calls_once_written(), std::vector<OpenerCall>{});
  expect_page_stays();
}

// A frame never starts the opener, not even with the user's click: the
// navigation is refused and the frame keeps its page.
TEST_F(Navigationsgrenze, EineRahmennavigationZuEinemAnderenHostStartetNichtsUndDerRahmenBleibt) {
  show("<iframe id=\"rahmen\" src=\"/rahmen\" style=\"height: 200px\"></iframe>");
  const std::string frame = "document.getElementById('rahmen').contentDocument";
  ASSERT_TRUE(window_test::spin_until([&] { return text_of(frame) == "Rahmenseite"; }));
  numbers_before_ = window_test::watches_taken();
  portal().clear_requests();
  click(frame + ".getElementById('hinaus')");
  window_test::spin_for(1s);
  EXPECT_EQ(window_test::opener_calls(), std::vector<OpenerCall>{});
  EXPECT_TRUE(portal().requests_for("/aus-dem-rahmen").empty());
  EXPECT_EQ(text_of(frame), "Rahmenseite");
  EXPECT_EQ(window_test::evaluate(main_view(), frame + ".location.href"), std::optional<std::string>(portal().url("/rahmen")));
  expect_page_stays();
}

// Frames, objects and embeds from elsewhere, whatever their address and
// however they get there: none loads, none starts the opener, each stays empty.
TEST_F(Navigationsgrenze, FremdeRahmenBleibenLeerUndStartenNichts) {
  const std::string foreign = "http://localhost:" + port_text() + "/fremd";
  portal().add_redirect("/nach-draussen", foreign + "/umgeleitet");
  std::string body;
  for (int i = 0; i < 60; ++i) body += "<iframe class=\"f\" src=\"" + foreign + "/" + std::to_string(i) + "\"></iframe>";
  for (const std::string& src : {std::string("mailto:kundendienst@example.org"), std::string("tel:+4930123456"),
                                 "http://127.0.0.1:" + other_port_text() + "/", std::string("/nach-draussen")}) {
    body += "<iframe class=\"f\" src=\"" + src + "\"></iframe>";
  }
  body += "<object class=\"f\" type=\"text/html\" data=\"" + foreign + "/objekt\"></object>"
          "<embed type=\"text/html\" src=\"" + foreign + "/einbettung\">";
  portal().add_page("/rahmenvoll", "<!doctype html><title>Rahmen</title>" + body);
  window_test::clear_opener_calls();
  portal().clear_requests();
  // Loaded without a click: the page's own allowance is there too.
  ASSERT_TRUE(main_shell_window()->navigate(url::parse_optional(portal().url("/rahmenvoll")).value()));
  ASSERT_TRUE(window_test::spin_until([&] { return shown_address() == portal().url("/rahmenvoll") &&
                                                   !webkit_web_view_is_loading(main_view()); }));
  window_test::spin_for(1500ms);
  EXPECT_EQ(window_test::opener_calls(), std::vector<OpenerCall>{});
  for (const auto& request : portal().requests()) EXPECT_EQ(request.path.find("/fremd"), std::string::npos) << request.path;
  EXPECT_EQ(portal().requests_for("/nach-draussen").size(), 1u);
  EXPECT_EQ(window_test::evaluate(main_view(), "[...document.querySelectorAll('.f')].filter(f => !f.contentDocument "
                                               "|| f.contentDocument.body.innerHTML !== '').length"),
            std::optional<std::string>("0"));
  EXPECT_EQ(shown_address(), portal().url("/rahmenvoll"));
}

// One click whose handler asks again and again to leave: the opener starts
// for the first request only, and once more for the next click.
TEST_F(Navigationsgrenze, EinKlickMitEinemSturmVonAnfragenStartetDenOeffnerEinmal) {
  const std::string foreign = "http://localhost:" + port_text() + "/sturm/";
  show("<button id=\"sturm\" onclick=\"for (let i = 0; i < 200; i++) { window.open('" + foreign +
       "fenster' + i); location.href = '" + foreign + "ort' + i; location.href = 'mailto:sturm' + i + "
       "'@example.org'; }\">Sturm</button>");
  click("document.getElementById('sturm')");
  ASSERT_TRUE(window_test::wait_for_opener_calls(1));
  window_test::spin_for(1500ms);
  EXPECT_EQ(window_test::opener_calls(), std::vector<OpenerCall>{{foreign + "fenster0"}});

  click("document.getElementById('sturm')");
  ASSERT_TRUE(window_test::wait_for_opener_calls(2));
  window_test::spin_for(1500ms);
  EXPECT_EQ(window_test::opener_calls().size(), 2u);
  expect_page_stays();
}

// A key press in the page is a user action as a click is: Enter on a link
// after the click's start has been used starts the opener once more.
TEST_F(Navigationsgrenze, EinTastendruckInDerSeiteErlaubtWieEinKlickEinenStart) {
  const std::string foreign = "http://localhost:" + port_text() + "/taste";
  show("<a id=\"erster\" href=\"" + foreign + "/geklickt\">Klick</a><a id=\"zweiter\" href=\"" + foreign +
       "/getippt\">Taste</a>");
  click("document.getElementById('erster')");
  ASSERT_TRUE(window_test::wait_for_opener_calls(1));
  run("document.getElementById('zweiter').focus()");
  window_test::press_key(app_test::main_window(), GDK_KEY_Return);
  ASSERT_TRUE(window_test::wait_for_opener_calls(2));
  EXPECT_EQ(window_test::opener_calls_once_written(),
            (std::vector<OpenerCall>{{foreign + "/geklickt"}, {foreign + "/getippt"}}));
  expect_page_stays();
}

// A page may leave by itself once after it loaded without a start since the
// last click (a forward to a sign-in elsewhere), but one that reloads and
// leaves again and again starts the opener only that once.
TEST_F(Navigationsgrenze, EineSeiteDieVonSichAusHinausgehtStartetDenOeffnerEinmal) {
  const std::string foreign = "http://localhost:" + port_text() + "/anmeldung";
  // Four times: it leaves, and reloads to leave again.
  portal().add_page("/von-selbst", "<!doctype html><title>Weiter</title><p id=\"inhalt\">Weiter</p><script>"
                                   "const mal = Number(sessionStorage.mal || 0) + 1; sessionStorage.mal = mal;"
                                   "setTimeout(() => { location.href = '" + foreign + "'; }, 50);"
                                   "if (mal < 4) setTimeout(() => location.reload(), 300);</script>");
  show("");
  app_test::LoadLog log(main_view());
  ASSERT_TRUE(main_shell_window()->navigate(url::parse_optional(portal().url("/von-selbst")).value()));
  ASSERT_TRUE(window_test::wait_for_opener_calls(1));
  // Each attempt to leave is a load of the window that the boundary fails.
  ASSERT_TRUE(window_test::spin_until([&] { return log.count(foreign) == 4; }, 10s)) << log.describe();
  EXPECT_EQ(window_test::opener_calls_once_written(), (std::vector<OpenerCall>{{foreign}}));
}

// One click, one start: a click that opens a window elsewhere and goes on to
// a portal page that leaves by itself on load starts the opener only for the
// window it asked for.
TEST_F(Navigationsgrenze, EinKlickDerEinFensterOeffnetUndZuEinerSelbstGehendenSeiteFuehrtStartetEinmal) {
  const std::string foreign = "http://localhost:" + port_text() + "/klick-und-fort";
  portal().add_page("/geht-selbst", "<!doctype html><title>Fort</title><p id=\"inhalt\">Fort</p>"
                                    "<script>location.href = '" + foreign + "/von-selbst';</script>");
  show("<button id=\"beides\" onclick=\"window.open('" + foreign + "/fenster'); location.href = '/geht-selbst';\">"
       "Beides</button>");
  app_test::LoadLog log(main_view());
  click("document.getElementById('beides')");
  ASSERT_TRUE(window_test::wait_for_opener_calls(1));
  ASSERT_TRUE(window_test::spin_until([] { return !portal().requests_for("/geht-selbst").empty(); }));
  ASSERT_TRUE(window_test::spin_until([] { return shown_address().ends_with("/geht-selbst") && !webkit_web_view_is_loading(main_view()); }));
  // Its attempt to leave, a load of the window that the boundary fails.
  ASSERT_TRUE(window_test::spin_until([&] { return log.count(foreign + "/von-selbst") == 1; })) << log.describe();
  EXPECT_EQ(window_test::opener_calls_once_written(), (std::vector<OpenerCall>{{foreign + "/fenster"}}));
}

TEST_F(Navigationsgrenze, EineRahmennavigationImPortalBleibtImRahmen) {
  show("<iframe id=\"rahmen\" src=\"/rahmen\" style=\"height: 200px\"></iframe>");
  const std::string frame = "document.getElementById('rahmen').contentDocument";
  ASSERT_TRUE(window_test::spin_until([&] { return text_of(frame) == "Rahmenseite"; }));
  click(frame + ".getElementById('drinnen')");
  EXPECT_TRUE(window_test::spin_until([&] { return text_of(frame) == "Zielseite"; }));
  EXPECT_EQ(shown_address(), page_);
  EXPECT_EQ(text_of(), kInhalt);
  EXPECT_EQ(window_test::opener_calls_once_written(), std::vector<OpenerCall>{});
}

TEST_F(Navigationsgrenze, EineWeiterleitungZuEinemAnderenHostWirdNachIhremZielEntschieden) {
  const std::string target = "http://localhost:" + port_text() + "/umgeleitet";
  portal().add_redirect("/umleitung", target);
  show("<a id=\"link\" href=\"/umleitung\">Link</a>");
  click("document.getElementById('link')");
  EXPECT_EQ(handler_calls(), std::vector<OpenerCall>{{target}});
  EXPECT_EQ(portal().requests_for("/umleitung").size(), 1u);
  EXPECT_TRUE(portal().requests_for("/umgeleitet").empty());
  EXPECT_EQ(shown_address(), page_);
  EXPECT_EQ(text_of(), kInhalt);
}

TEST_F(Navigationsgrenze, EineWeiterleitungImPortalZeigtIhrZiel) {
  portal().add_redirect("/weiterleitung", "/ziel");
  show("<a id=\"link\" href=\"/weiterleitung\">Link</a>");
  click("document.getElementById('link')");
  expect_shown(portal().url("/ziel"), "Zielseite");
}

TEST_F(Navigationsgrenze, EinFensterOhneAdresseZeigtAboutBlankImFenster) {
  show("");
  run("window.open()");
  expect_shown("about:blank", "");
  EXPECT_EQ(window_test::watches_taken(), numbers_before_);
}

}  // namespace
