// The dialogs a page asks for beyond its script's alert, confirm and prompt
// (its print, the question before it is left, the sign-in its loads ask
// for) count as its dialogs: a loop of any of them offers the mute from the
// second on, a muted page is answered at once, and only the user going
// elsewhere ends the mute, not the page's own reload.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app_window.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using window_test::portal;
using zeltir::test::Request;
using zeltir::test::Response;

constexpr const char* kStumm = "Keine weiteren Dialoge dieser Seite anzeigen";

void starte(const std::string& script) {
  webkit_web_view_evaluate_javascript(app_test::main_view(), script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

// The page's dialog that is shown, of whatever kind: ours or the print dialog.
GtkDialog* offener_dialog() {
  for (GtkWindow* window : window_test::shown_toplevels()) {
    if (GTK_IS_DIALOG(window) && gtk_widget_get_mapped(GTK_WIDGET(window))) return GTK_DIALOG(window);
  }
  return nullptr;
}

GtkDialog* naechster_dialog() {
  GtkDialog* dialog = nullptr;
  window_test::spin_until([&] { return (dialog = offener_dialog()) != nullptr; }, 15s);
  return dialog;
}

// Answers `dialog` as dismissed (OK, Abbrechen, Bleiben) and waits until it is gone.
bool abweisen(GtkDialog* dialog) {
  gpointer weg = dialog;
  g_object_add_weak_pointer(G_OBJECT(dialog), &weg);
  gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
  const bool gegangen = window_test::spin_until([&] { return weg == nullptr; });
  if (weg) g_object_remove_weak_pointer(G_OBJECT(dialog), &weg);
  return gegangen;
}

GtkToggleButton* stummschalter(GtkDialog* dialog) {
  GtkWidget* box = window_test::find_widget(GTK_WIDGET(dialog), [](GtkWidget* w) {
    return GTK_IS_CHECK_BUTTON(w) && g_strcmp0(gtk_button_get_label(GTK_BUTTON(w)), kStumm) == 0;
  });
  return box ? GTK_TOGGLE_BUTTON(box) : nullptr;
}

int zahl(const std::string& script) {
  const auto text = app_test::in_page(script);
  return text.empty() || text.find_first_not_of("0123456789") != std::string::npos ? -1 : std::stoi(text);
}

Response anmeldung_verlangt(const std::string& bereich = "Kundenkonto") {
  Response answer = Response::page("<!DOCTYPE html><title>Keine Anmeldung</title><p>Nicht angemeldet");
  answer.status = 401;
  answer.headers = {{"WWW-Authenticate", "Basic realm=\"" + bereich + "\""}};
  return answer;
}

void leere_seite() {
  // Whatever a failed case left open goes first: its page cannot hold up the next.
  for (int i = 0; i < 50 && offener_dialog(); ++i) gtk_widget_destroy(GTK_WIDGET(offener_dialog()));
  portal().add_page("/leer", "<!DOCTYPE html><title>Leer</title>");
  (void)app_test::go_to_page(portal().url("/leer"));
}

// One loop of a page's dialogs. `weiter` tells how far the page has come,
// which grows while a muted page is answered at once.
struct Schleife {
  const char* name;
  const char* seite;
  const char* start;  // run once the page is shown and the user clicked in it
  int (*weiter)();
};

class Stummschaltung : public testing::TestWithParam<Schleife> {
 protected:
  void SetUp() override {
    portal().add_handler("/geheim", [](const Request&) { return anmeldung_verlangt(); });
    portal().add_page("/schleife", GetParam().seite);
    portal().clear_requests();
    ASSERT_TRUE(app_test::go_to_page(portal().url("/schleife")));
    // Pages may ask before they are left only once the user has done something in them.
    window_test::click_at(GTK_WIDGET(app_test::main_view()), 30, 30);
    starte(GetParam().start);
  }
  void TearDown() override { leere_seite(); }
};

TEST_P(Stummschaltung, AbDemZweitenDialogKannDieSeiteStummGeschaltetWerden) {
  GtkDialog* erster = naechster_dialog();
  ASSERT_NE(erster, nullptr) << "no dialog came";
  EXPECT_EQ(stummschalter(erster), nullptr) << "a first dialog is no loop yet";
  ASSERT_TRUE(abweisen(erster));

  GtkDialog* zweiter = naechster_dialog();
  ASSERT_NE(zweiter, nullptr) << "the page asked no second time";
  GtkToggleButton* stumm = stummschalter(zweiter);
  ASSERT_NE(stumm, nullptr);
  gtk_toggle_button_set_active(stumm, TRUE);
  ASSERT_TRUE(abweisen(zweiter));

  // The page goes on asking, and hears its answer at once.
  const int vorher = GetParam().weiter();
  bool dialog_kam = false;
  EXPECT_TRUE(window_test::spin_until(
      [&] {
        dialog_kam = dialog_kam || offener_dialog() != nullptr;
        return GetParam().weiter() >= vorher + 3;
      },
      15s))
      << "the page stopped at " << GetParam().weiter();
  EXPECT_FALSE(dialog_kam);
}

int seitenzaehler() { return zahl("String(window.n)"); }
int neu_geladen() { return static_cast<int>(portal().requests_for("/schleife").size()); }

INSTANTIATE_TEST_SUITE_P(
    Arten, Stummschaltung,
    testing::Values(
        Schleife{"Alert", "<!DOCTYPE html><title>Schleife</title><script>var n = 0;"
                          "function a() { alert('Noch einmal'); n++; setTimeout(a, 10); }</script>",
                 "a()", seitenzaehler},
        // GTK's print dialog came back after every Esc and held the window.
        Schleife{"Drucken", "<!DOCTYPE html><title>Schleife</title><p>Beleg<script>var n = 0;"
                            "function p() { print(); n++; setTimeout(p, 10); }</script>",
                 "p()", seitenzaehler},
        // A subresource answering 401 asked for the password after every cancel.
        Schleife{"Anmeldung", "<!DOCTYPE html><title>Schleife</title><script>var n = 0;"
                              "function f() { fetch('/geheim').then(() => { n++; setTimeout(f, 100); }); }</script>",
                 "f()", seitenzaehler},
        // Muted, the page is left: it reloads as it wants to.
        Schleife{"VerlassenBeimNeuladen", "<!DOCTYPE html><title>Schleife</title><script>"
                                          "onbeforeunload = e => { e.preventDefault(); return 'Halt'; };"
                                          "setInterval(() => location.reload(), 300);</script>",
                 "", neu_geladen}),
    zeltir::test::CaseName());

// Runs `script` later, on the page's own: a script the test starts counts
// as the user's gesture, and so would a timer it sets for a second.
void von_selbst(const std::string& script) { starte("setTimeout(() => { " + script + " }, 1500)"); }

// How the page changes once the user has muted it; only the user's own way
// elsewhere brings its dialogs back.
struct Weg {
  const char* name;
  std::function<void()> gehen;
  bool bleibt_stumm;
};

class NachDemStummschalten : public testing::TestWithParam<Weg> {
 protected:
  void TearDown() override { leere_seite(); }
};

TEST_P(NachDemStummschalten, EndetDieStummschaltungNurWennDerNutzerWeitergeht) {
  portal().add_page("/stumm", "<!DOCTYPE html><title>Stumm</title><p><a id=weiter href=\"/stumm?weiter\">Weiter</a>");
  ASSERT_TRUE(app_test::go_to_page(portal().url("/stumm")));
  starte("alert('Eins')");
  GtkDialog* erster = naechster_dialog();
  ASSERT_NE(erster, nullptr);
  ASSERT_TRUE(abweisen(erster));
  starte("alert('Zwei')");
  GtkDialog* zweiter = naechster_dialog();
  ASSERT_NE(zweiter, nullptr);
  ASSERT_NE(stummschalter(zweiter), nullptr);
  gtk_toggle_button_set_active(stummschalter(zweiter), TRUE);
  ASSERT_TRUE(abweisen(zweiter));

  const unsigned geladen = app_test::finished_loads();
  GetParam().gehen();
  ASSERT_TRUE(window_test::spin_until([&] { return app_test::finished_loads() > geladen; }));
  ASSERT_TRUE(window_test::wait_until_loaded(app_test::main_view()));

  starte("window.antwort = alert('Drei') || 'sofort'");
  if (GetParam().bleibt_stumm) {
    EXPECT_TRUE(window_test::spin_until([] { return app_test::in_page("window.antwort") == "sofort"; }));
    EXPECT_EQ(offener_dialog(), nullptr);
  } else {
    GtkDialog* wieder = naechster_dialog();
    ASSERT_NE(wieder, nullptr) << "the page stayed muted";
    EXPECT_EQ(stummschalter(wieder), nullptr);
    EXPECT_TRUE(abweisen(wieder));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wege, NachDemStummschalten,
    testing::Values(Weg{"SeiteLaedtSichNeu", [] { von_selbst("location.reload()"); }, true},
                    Weg{"SeiteSetztDieEigeneAdresse", [] { von_selbst("location.href = location.href"); }, true},
                    Weg{"SeiteGehtSelbstWeiter", [] { von_selbst("location.href = '/stumm?selbst'"); }, true},
                    Weg{"NutzerLaedtNeu",
                        [] { (void)app_test::main_shell_window()->reload(shell::ReloadCache::Use); }, false},
                    Weg{"NutzerKlicktEinenLink",
                        [] { EXPECT_TRUE(app_test::click("document.getElementById('weiter')")); }, false}),
    zeltir::test::CaseName());

// The sign-in a portal page asks for: our dialog in German, whose answer
// the server gets; dismissed, the server's own page shows.
struct Antwort {
  const char* name;
  const char* knopf;
  const char* titel;  // of the page then shown
};

class Anmeldung : public testing::TestWithParam<Antwort> {
 protected:
  void TearDown() override { leere_seite(); }
};

TEST_P(Anmeldung, DerServerBekommtWasDerNutzerEingibt) {
  // A realm and a place of each case's own: the session keeps what signed in.
  const std::string bereich = std::string("Konto ") + GetParam().name;
  const std::string pfad = std::string("/") + GetParam().name + "/konto";
  portal().add_handler(pfad, [bereich](const Request& request) {
    if (request.header("Authorization") == "Basic bWF4OmdlaGVpbQ==") {
      return Response::page("<!DOCTYPE html><title>Willkommen</title><p>Konto");
    }
    return anmeldung_verlangt(bereich);
  });
  const std::string konto = portal().url(pfad);
  ASSERT_TRUE(app_test::main_shell_window()->navigate(*url::parse_optional(konto)));
  GtkDialog* dialog = naechster_dialog();
  ASSERT_NE(dialog, nullptr) << "no sign-in";
  ASSERT_TRUE(GTK_IS_MESSAGE_DIALOG(dialog));
  const auto texte = window_test::texts(GTK_MESSAGE_DIALOG(dialog));
  EXPECT_EQ(texte.title, "ZELTIR HUB");
  EXPECT_EQ(texte.message, "127.0.0.1 verlangt eine Anmeldung.");
  EXPECT_EQ(texte.buttons, (std::vector<std::string>{"Abbrechen", "Anmelden"}));
  EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(dialog)));
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), app_test::main_window());
  for (const auto& [verdeckt, text] : {std::pair{false, "max"}, std::pair{true, "geheim"}}) {
    GtkWidget* feld = window_test::find_widget(GTK_WIDGET(dialog), [verdeckt = verdeckt](GtkWidget* w) {
      return GTK_IS_ENTRY(w) && gtk_entry_get_visibility(GTK_ENTRY(w)) != verdeckt;
    });
    ASSERT_NE(feld, nullptr);
    gtk_entry_set_text(GTK_ENTRY(feld), text);
  }

  ASSERT_TRUE(window_test::click_button(dialog, GetParam().knopf));
  EXPECT_TRUE(window_test::spin_until([&] {
    return app_test::current_address() == konto && app_test::in_page("document.title") == GetParam().titel;
  })) << app_test::in_page("document.title");
  EXPECT_EQ(offener_dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Knoepfe, Anmeldung,
                         testing::Values(Antwort{"Anmelden", "Anmelden", "Willkommen"},
                                         Antwort{"Abbrechen", "Abbrechen", "Keine Anmeldung"}),
                         zeltir::test::CaseName());

}  // namespace
