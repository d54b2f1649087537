// A page that waits for its user's answer in one of its dialogs is not hung:
// no „Die Seite reagiert nicht.“ comes over the dialog. Once the dialog is
// answered and the page still does not respond, the question comes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "page_end_notice.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using window_test::portal;

constexpr const char* kQuestion = "Die Seite reagiert nicht.";

// A dialog kind: the element the user clicks ("los" runs `on_click`, which
// opens the dialog and spins; "datei" opens the file chooser, and the page
// spins a moment later), and how the dialog is found.
struct DialogKind {
  const char* name;
  const char* element;
  const char* on_click;
  std::function<GtkWidget*()> find;
};

bool named(GtkWidget* window, const char* type) { return g_strcmp0(G_OBJECT_TYPE_NAME(window), type) == 0; }

GtkWidget* shown_toplevel(const std::function<bool(GtkWidget*)>& match) {
  for (GtkWindow* window : window_test::shown_toplevels()) {
    if (gtk_widget_get_mapped(GTK_WIDGET(window)) && match(GTK_WIDGET(window))) return GTK_WIDGET(window);
  }
  return nullptr;
}

std::function<GtkWidget*()> message_saying(std::string text) {
  return [text] {
    return shown_toplevel([&](GtkWidget* window) {
      return GTK_IS_MESSAGE_DIALOG(window) && window_test::texts(GTK_MESSAGE_DIALOG(window)).message == text;
    });
  };
}

std::function<GtkWidget*()> toplevel_of_type(const char* type) {
  return [type] { return shown_toplevel([&](GtkWidget* window) { return named(window, type); }); };
}

// Answers the dialog as "cancel" would.
void cancel(GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); }

// Sends the page key presses past any grab of a modal dialog, until the
// engine calls it unresponsive: only a page that is sent input can be seen
// not to answer it.
bool press_keys_until_unresponsive() {
  WebKitWebView* view = app_test::main_view();
  return window_test::spin_until(
      [&] {
        window_test::press_key_past_grabs(GTK_WIDGET(view), GDK_KEY_Shift_L);
        window_test::spin_for(300ms);
        return !webkit_web_view_get_is_web_process_responsive(view);
      },
      30s);
}

// What happened while the dialog was up.
struct WhileOpen {
  std::function<GtkWidget*()> finder;
  bool seen = false;
  bool unresponsive = false;
  bool asked = false;
  bool done = false;
};

class FrageUeberDialog : public testing::TestWithParam<DialogKind> {
 protected:
  // A page left spinning would keep the next test's page from loading.
  void TearDown() override {
    if (!app_test::page_end_notice()) webkit_web_view_terminate_web_process(app_test::main_view());
  }
};

TEST_P(FrageUeberDialog, KommtErstWennDerDialogBeantwortetIst) {
  app_test::use_page_times({.ask_after = 300ms, .ask_again = 10s});
  portal().add_raw_answer("/geheim",
                          "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"Portal\"\r\n"
                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
  portal().add_page("/dialog", std::string("<!DOCTYPE html><title>Dialog</title><input type=file id=datei>"
                                           "<button id=los>Los</button><script>"
                                           "document.getElementById('datei').onclick = () =>"
                                           " setTimeout(() => { for (;;) {} }, 300);"
                                           "document.getElementById('los').onclick = () => { ") +
                                   GetParam().on_click + " };</script>");
  ASSERT_TRUE(app_test::open_page(portal().url("/dialog")));
  ASSERT_TRUE(app_test::focus_main_window());

  // Looked at from a timer: a modal dialog runs a loop of its own until it
  // is answered.
  WhileOpen open{.finder = GetParam().find};
  const guint timer = g_timeout_add(
      100,
      +[](gpointer data) -> gboolean {
        auto& seen = *static_cast<WhileOpen*>(data);
        GtkWidget* dialog = seen.finder();
        if (!dialog) return G_SOURCE_CONTINUE;
        seen.seen = true;
        seen.unresponsive = press_keys_until_unresponsive();
        window_test::spin_for(1500ms);  // five times the wait before the question
        seen.asked = app_test::dialog_saying(kQuestion, 0ms) != nullptr;
        app_test::screenshot_if_asked("dialog-offen");
        cancel(dialog);
        seen.done = true;
        return G_SOURCE_REMOVE;
      },
      &open);
  ASSERT_TRUE(app_test::click(std::string("document.getElementById('") + GetParam().element + "')"));
  const bool done = window_test::spin_until([&] { return open.done; }, 60s);
  if (!open.done) g_source_remove(timer);
  ASSERT_TRUE(done) << "dialog seen: " << open.seen;
  EXPECT_TRUE(open.unresponsive);
  EXPECT_FALSE(open.asked);

  // Answered, the page spins on: now it is hung.
  EXPECT_TRUE(press_keys_until_unresponsive());
  GtkMessageDialog* question = app_test::dialog_saying(kQuestion, 20s);
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(question), "Seite beenden"));
  EXPECT_TRUE(window_test::spin_until([] { return app_test::page_end_notice().has_value(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Arten, FrageUeberDialog,
    testing::Values(
        DialogKind{"Hinweis", "los", "alert('Bitte bestätigen'); for (;;) {}", message_saying("Bitte bestätigen")},
        DialogKind{"Bestaetigung", "los", "confirm('Wirklich?'); for (;;) {}", message_saying("Wirklich?")},
        DialogKind{"Eingabe", "los", "prompt('Ihr Name?'); for (;;) {}", message_saying("Ihr Name?")},
        DialogKind{"FrageVorDemVerlassen", "los",
                   "addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = '';"
                   " setTimeout(() => { for (;;) {} }, 0); }); location.reload();",
                   message_saying("Diese Seite verlassen? Eingaben, die noch nicht gespeichert sind, gehen verloren.")},
        DialogKind{"Anmeldung", "los",
                   "const f = document.createElement('iframe'); f.src = '/geheim'; document.body.append(f);"
                   " setTimeout(() => { for (;;) {} }, 500);",
                   message_saying("127.0.0.1 verlangt eine Anmeldung.")},
        DialogKind{"Drucken", "los", "print(); for (;;) {}", toplevel_of_type("GtkPrintUnixDialog")},
        DialogKind{"Dateiauswahl", "datei", "", toplevel_of_type("GtkFileChooserDialog")}),
    zeltir::test::CaseName());

}  // namespace
