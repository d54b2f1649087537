// The product's window "main" as the tests look at it: its GTK window and web
// view, loading an address and waiting for it, running a script in its page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "shell/window.hpp"

namespace app_test {

// The window "main" as the shell's window, its GTK window and its web view.
shell::WebViewWindow* main_shell_window();
GtkWindow* main_window();
WebKitWebView* main_view();

// The address the web view shows ("" for none).
std::string shown_address();
// The window's own current address: the page that committed last, not a
// target still loading ("" for none).
std::string current_address();

// How many loads of the window have finished (counted from the first call).
unsigned finished_loads();

// Waits until a load that finished after the first `loads_before` shows
// `address`.
bool wait_for_page(const std::string& address, unsigned loads_before);

// Loads `address` in the window, as a navigation of the page would (through
// the window's navigation guard), and waits until it is shown and loaded.
bool open_page(const std::string& address);

// Loads `address` as the application does for the user (a menu command, the
// start page: the window's navigate) and waits until it is shown and loaded.
bool go_to_page(const std::string& address);

// The address of the system opener's call after the first `calls_before`
// (support/fake_opener.hpp), once it has come; "<none>" when none comes.
std::string opened_after(std::size_t calls_before);

// The address of the offline page that returns to `ziel`.
std::string offline_page(const std::string& ziel);
inline constexpr const char* kOfflinePage = "hubapp://localhost/offline.html";
// The offline page's explanation, by default and for a certificate not accepted.
inline constexpr const char* kNoConnectionText =
    "Das Kundenportal ist gerade nicht erreichbar. Bitte prüfen Sie Ihre Internetverbindung.";
inline constexpr const char* kCertificateText =
    "Die Verbindung zum Kundenportal ist nicht sicher. Das Zertifikat des Servers wurde nicht anerkannt.";
// The explanation the shown page gives (the offline page's paragraph "text").
std::string explanation();

// Brings the window to the front and waits until it has the keyboard focus,
// as the user's window would have it.
bool focus_main_window();

// Sends the pointer to the middle of the element (an expression in the main
// frame, which may reach into frames) and clicks it with `button`, holding
// `modifiers`, as the user's mouse would: a user action in the page, which a
// script's click() is not. False when the element has no place on the page.
bool click(const std::string& element, GdkModifierType modifiers = GdkModifierType(0), guint button = 1);
// Moves the display's pointer to the middle of the element, or to (x, y) in
// the view, without a click. False when the element has no place on the page.
bool point_at(const std::string& element);
bool point_at(int x, int y);

// Clicks into a page that spins until the engine calls it unresponsive:
// only a page that is sent input can be seen not to answer it.
void keep_clicking_until_unresponsive();

// The message dialog whose text is `text`, once there is one; null when
// none comes within `limit`.
GtkMessageDialog* dialog_saying(const std::string& text,
                                std::chrono::milliseconds limit = std::chrono::seconds(30));

// The script's value in the shown page as text; "<no answer>" when it throws
// or does not answer.
std::string in_page(const std::string& script);

}  // namespace app_test
