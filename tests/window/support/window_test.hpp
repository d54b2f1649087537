// Helpers of the in-process window tests. The tests run inside the running
// application's loop (see window_test_main.cpp), on its main thread: every
// wait spins that loop, always with a bound.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/builder.hpp"
#include "support/spin.hpp"

namespace window_test {

using namespace std::chrono_literals;

// Supplied by the application library a window test links (for the shell's
// own tests: shell_application.cpp): the application the tests run in,
// built with `builder` (which carries the test main's running hook).
shell::Result<std::unique_ptr<shell::BuiltApplication>> build_application(shell::ApplicationBuilder builder);

// The running application.
const shell::AppHandle& app();
// For window_test_main.cpp only: the application, once it runs.
void set_app(const shell::AppHandle& app);

// Every wait spins the main loop (support/spin.hpp).
using zeltir::test::spin_for;
using zeltir::test::spin_until;

// The web view and GTK window of a shell window (nullptr for nullptr).
WebKitWebView* web_view(shell::WebViewWindow* window);
GtkWindow* gtk_window(shell::WebViewWindow* window);

// Spins until the web view has stopped loading.
bool wait_until_loaded(WebKitWebView* view, std::chrono::milliseconds limit = 10s);
// Runs `script` in the main frame and gives its value as text (JSON for
// objects), or nothing when it throws or does not answer in time.
std::optional<std::string> evaluate(WebKitWebView* view, const std::string& script,
                                    std::chrono::milliseconds limit = 10s);

// The toplevel windows that are shown.
std::vector<GtkWindow*> shown_toplevels();
// The shown message dialogs.
std::vector<GtkMessageDialog*> message_dialogs();
// The shown about dialog (the last, should there be more), or nullptr.
GtkAboutDialog* about_dialog();

struct DialogTexts {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // in the order they are shown
};
DialogTexts texts(GtkMessageDialog* dialog);
// Clicks the dialog's button with this label; false when it has none.
bool click_button(GtkDialog* dialog, const std::string& label);

// The first widget of `type` at or below `root`, depth first, or nullptr.
GtkWidget* find_widget(GtkWidget* root, GType type);
// The first widget at or below `root`, depth first, for which `match` holds.
GtkWidget* find_widget(GtkWidget* root, const std::function<bool(GtkWidget*)>& match);

// Sends a key press and release to the window, as the keyboard would.
void press_key(GtkWindow* window, guint keyval, GdkModifierType modifiers = GdkModifierType(0));
// The same straight to `widget`, past any grab (a modal dialog's, which
// would take the window's keys).
void press_key_past_grabs(GtkWidget* widget, guint keyval, GdkModifierType modifiers = GdkModifierType(0));
// Moves the pointer to (x, y) in the widget's window and clicks `button`
// there, holding `modifiers`, as the mouse would.
void click_at(GtkWidget* widget, int x, int y, guint button = 1, GdkModifierType modifiers = GdkModifierType(0));

}  // namespace window_test
