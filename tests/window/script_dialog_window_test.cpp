// A page's alert, confirm and prompt come as the application's own dialogs on
// the window, titled "ZELTIR HUB" and answered in German; the page gets the
// answer the user gave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_window.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::portal;

// Runs `script` in the page without waiting for it: it waits for the dialog.
void starte(const std::string& script) {
  webkit_web_view_evaluate_javascript(app_test::main_view(), script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

GtkMessageDialog* gezeigter_dialog() {
  GtkMessageDialog* dialog = nullptr;
  window_test::spin_until([&] {
    const auto dialoge = window_test::message_dialogs();
    dialog = dialoge.empty() ? nullptr : dialoge.back();
    return dialog != nullptr;
  });
  return dialog;
}

struct Frage {
  std::string name;
  std::string script;   // sets window.antwort
  std::string knopf;    // the button clicked
  std::string antwort;  // window.antwort then, as JSON
  std::vector<std::string> knoepfe;
};

class Skriptdialog : public testing::TestWithParam<Frage> {
 protected:
  void SetUp() override {
    portal().add_page("/frage", "<!DOCTYPE html><title>Frage</title><p>Bitte antworten");
    ASSERT_TRUE(app_test::go_to_page(portal().url("/frage")));
  }
};

TEST_P(Skriptdialog, KommtAlsDialogDerAnwendungUndGibtDieAntwortZurueck) {
  starte("window.antwort = undefined; window.antwort = " + GetParam().script);
  GtkMessageDialog* dialog = gezeigter_dialog();
  ASSERT_NE(dialog, nullptr);
  const auto texte = window_test::texts(dialog);
  EXPECT_EQ(texte.title, "ZELTIR HUB");
  EXPECT_EQ(texte.message, "Rechnung 17 freigeben?");
  EXPECT_EQ(texte.buttons, GetParam().knoepfe);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), app_test::main_window());
  // Never modal, and the application's: the window stays closable and Ctrl+Q reaches it.
  EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(dialog)));
  EXPECT_NE(gtk_window_get_application(GTK_WINDOW(dialog)), nullptr);
  if (GtkWidget* feld = window_test::find_widget(GTK_WIDGET(dialog), GTK_TYPE_ENTRY)) {
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(feld)), "Vorschlag");
    gtk_entry_set_text(GTK_ENTRY(feld), "Max Muster");
  }

  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(dialog), GetParam().knopf));
  EXPECT_TRUE(window_test::spin_until([] { return window_test::message_dialogs().empty(); }));
  EXPECT_TRUE(window_test::spin_until([] {
    return app_test::in_page("JSON.stringify(window.antwort === undefined ? 'offen' : window.antwort)") ==
           GetParam().antwort;
  })) << app_test::in_page("JSON.stringify(window.antwort)");
}

INSTANTIATE_TEST_SUITE_P(
    Arten, Skriptdialog,
    testing::Values(
        Frage{"Alert", "alert('Rechnung 17 freigeben?') || 'gesehen'", "OK", "\"gesehen\"", {"OK"}},
        Frage{"ConfirmOk", "confirm('Rechnung 17 freigeben?')", "OK", "true", {"Abbrechen", "OK"}},
        Frage{"ConfirmAbbrechen", "confirm('Rechnung 17 freigeben?')", "Abbrechen", "false", {"Abbrechen", "OK"}},
        Frage{"PromptOk", "prompt('Rechnung 17 freigeben?', 'Vorschlag')", "OK", "\"Max Muster\"",
              {"Abbrechen", "OK"}},
        Frage{"PromptAbbrechen", "prompt('Rechnung 17 freigeben?', 'Vorschlag')", "Abbrechen", "null",
              {"Abbrechen", "OK"}}),
    zeltir::test::CaseName());

// The question before a page is left, when the page asks for it: in German,
// with the page's own text left out as browsers do. "Bleiben" keeps the page.
TEST(Verlassen, DieFrageVorDemVerlassenKommtAufDeutsch) {
  portal().add_page("/entwurf",
                    "<!DOCTYPE html><title>Entwurf</title><textarea id=text></textarea>"
                    "<script>onbeforeunload = e => { e.preventDefault(); return 'Ungespeichert!'; };</script>");
  portal().add_page("/anderswo", "<!DOCTYPE html><title>Anderswo</title><p>Weg");
  ASSERT_TRUE(app_test::go_to_page(portal().url("/entwurf")));
  // Pages may only ask once the user has done something in them.
  window_test::click_at(GTK_WIDGET(app_test::main_view()), 30, 30);

  for (const auto& [knopf, bleibt] : {std::pair{"Bleiben", true}, std::pair{"Verlassen", false}}) {
    starte("location.href = '/anderswo'");
    GtkMessageDialog* dialog = gezeigter_dialog();
    ASSERT_NE(dialog, nullptr) << knopf;
    const auto texte = window_test::texts(dialog);
    EXPECT_EQ(texte.title, "ZELTIR HUB");
    EXPECT_EQ(texte.message, "Diese Seite verlassen? Eingaben, die noch nicht gespeichert sind, gehen verloren.");
    // The second question within seconds may come from a loop: it offers the mute.
    const auto knoepfe = bleibt ? std::vector<std::string>{"Bleiben", "Verlassen"}
                                : std::vector<std::string>{"Keine weiteren Dialoge dieser Seite anzeigen", "Bleiben",
                                                           "Verlassen"};
    EXPECT_EQ(texte.buttons, knoepfe);
    ASSERT_TRUE(window_test::click_button(GTK_DIALOG(dialog), knopf));
    const std::string ziel = portal().url(bleibt ? "/entwurf" : "/anderswo");
    EXPECT_TRUE(window_test::spin_until([&] { return window_test::message_dialogs().empty(); }));
    EXPECT_TRUE(window_test::spin_until([&] { return app_test::shown_address() == ziel; })) << knopf;
  }
}

}  // namespace

namespace {

GtkToggleButton* mute_box(GtkMessageDialog* dialog) {
  GtkWidget* box = window_test::find_widget(GTK_WIDGET(dialog), GTK_TYPE_CHECK_BUTTON);
  return box ? GTK_TOGGLE_BUTTON(box) : nullptr;
}

// A page that asks again and again: from the second question on, the user
// can have the page's further dialogs answered at once, until the user goes
// elsewhere.
struct Schleife {
  std::string name;
  std::string frage;   // one call, its value pushed to window.antworten
  std::string stumm;   // what the muted calls answer, as JSON
};

class Dialogschleife : public testing::TestWithParam<Schleife> {};

TEST_P(Dialogschleife, AbDerZweitenFrageLaesstSichDieSeiteStummschalten) {
  portal().add_page("/schleife", "<!DOCTYPE html><title>Schleife</title><p>Immer wieder");
  portal().add_page("/danach", "<!DOCTYPE html><title>Danach</title><p>Neu");
  ASSERT_TRUE(app_test::go_to_page(portal().url("/schleife")));
  starte("window.antworten = []; for (let i = 0; i < 20; ++i) window.antworten.push(" + GetParam().frage + ");");

  GtkMessageDialog* erster = gezeigter_dialog();
  ASSERT_NE(erster, nullptr);
  EXPECT_EQ(mute_box(erster), nullptr);  // a first dialog is no loop yet
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(erster), "OK"));
  // The answered dialog is gone at once, so a dialog shown now is the next.
  GtkMessageDialog* zweiter = gezeigter_dialog();
  ASSERT_NE(zweiter, nullptr);
  GtkToggleButton* stumm = mute_box(zweiter);
  ASSERT_NE(stumm, nullptr);
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(stumm)), "Keine weiteren Dialoge dieser Seite anzeigen");
  gtk_toggle_button_set_active(stumm, TRUE);
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(zweiter), "OK"));

  // The other eighteen are answered at once, with no dialog shown.
  ASSERT_TRUE(window_test::spin_until([] { return app_test::in_page("String(window.antworten.length)") == "20"; }));
  EXPECT_TRUE(window_test::message_dialogs().empty());
  EXPECT_EQ(app_test::in_page("JSON.stringify(window.antworten[19])"), GetParam().stumm);

  // Another page the user goes to shows its dialogs again.
  ASSERT_TRUE(app_test::go_to_page(portal().url("/danach")));
  starte("window.antwort = alert('Hallo') || 'gesehen'");
  GtkMessageDialog* wieder = gezeigter_dialog();
  ASSERT_NE(wieder, nullptr);
  EXPECT_EQ(mute_box(wieder), nullptr);
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(wieder), "OK"));
}

INSTANTIATE_TEST_SUITE_P(Arten, Dialogschleife,
                         testing::Values(Schleife{"Alert", "alert('Noch einmal') || 'gesehen'", "\"gesehen\""},
                                         Schleife{"Confirm", "confirm('Noch einmal?')", "false"},
                                         Schleife{"Prompt", "prompt('Noch einmal?', 'ja')", "null"}),
                         zeltir::test::CaseName());

}  // namespace
