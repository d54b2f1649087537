/*
 * Builds the application that the window tests drive: embedded pages, a German menu, a content
 * security policy with one listed script digest, and hooks that leave traces a test can read. The
 * builder gets the menu function and the callbacks; a chosen menu item ends up in the list behind
 * menu_events(). If the environment asks for runs without dialogs, the set-up callback installs a
 * process-wide signal hook that answers each message dialog from the main loop.
 */
#include "support/shell_application.hpp"

#include <gtk/gtk.h>

#include <array>
#include <cstdlib>
#include <string>

#include "shell/menu.hpp"
#include "support/sha256_source.hpp"
#include "support/window_test.hpp"

namespace window_test {
namespace {

// The first inline script of /csp.html must stay identical to kListedScript, since the digest is
// computed from that constant and one more space would change it. The second inline script is the
// counterpart whose digest is not listed, and /app.js is a script loaded from the page's own
// origin.
constexpr std::array<shell::Asset, 5> kAssets{{
    {"/app.js", "text/javascript", "window.appGeladen = true;"},
    {"/csp.html", "text/html",
     "<!doctype html><title>csp</title><script>document.title = 'erlaubt';</script>"
     "<script>window.unlisted = true;</script><script src=\"/app.js\"></script>"},
    {"/index.html", "text/html", "<!doctype html><title>start</title><p>start</p>"},
    {"/offline.html", "text/html", "<!doctype html><title>offline</title><p>offline</p>"},
    {"/seite.css", "text/css", "p { color: black; }"},
}};

shell::Result<shell::MenuBar> test_menu(shell::MenuFactory& f) {
  using shell::StandardItem;
  std::vector<shell::MenuEntry> app_menu, view, window;
  for (auto item : {f.standard_item(StandardItem::About, "Über"), f.separator(), f.separator(),
                    f.standard_item(StandardItem::Quit, "Beenden")}) {
    app_menu.push_back(item.value());
  }
  for (auto item : {f.own_item("eins", "Eins", "CmdOrCtrl+R", {"F5"}), f.own_item("zwei", "Zwei", "CmdOrCtrl+Shift+H", {})}) {
    // An own item that cannot be made ends the whole menu with its error; the other items and the
    // submenus are unwrapped directly.
    if (!item) return item.error();
    view.push_back(item.value());
  }
  for (auto item : {f.standard_item(StandardItem::Minimize, "Minimieren"),
                    f.standard_item(StandardItem::Fullscreen, "Vollbild"),
                    f.standard_item(StandardItem::CloseWindow, "Schließen")}) {
    window.push_back(item.value());
  }
  return f.bar({f.submenu("Shell Test", app_menu).value(), f.submenu("Ansicht", view).value(),
                f.submenu("Fenster", window).value()});
}

// Runs once from the main loop and gives back the reference that the map hook took. The answer is
// CANCEL whatever buttons the dialog has.
gboolean dismiss(gpointer dialog) {
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  g_object_unref(dialog);
  return G_SOURCE_REMOVE;
}

// Stands in for a user who dismisses every message as soon as it shows, so
// that what the application does with the answer is all that runs.
void dismiss_every_message() {
  // Initialises the dialog class and with it GtkWidget, whose "map" signal the lookup below needs
  // to find.
  g_type_class_unref(g_type_class_ref(GTK_TYPE_MESSAGE_DIALOG));
  g_signal_add_emission_hook(
      g_signal_lookup("map", GTK_TYPE_WIDGET), 0,
      [](GSignalInvocationHint*, guint, const GValue* values, gpointer) -> gboolean {
        gpointer widget = g_value_get_object(&values[0]);
        // The hook sees every widget that is mapped, hence the type check. The answer waits for an
        // idle callback so that it does not arrive in the middle of showing the dialog; the
        // reference keeps the dialog valid until then.
        if (GTK_IS_MESSAGE_DIALOG(widget)) g_idle_add(dismiss, g_object_ref(widget));
        // TRUE keeps the hook installed for later dialogs.
        return TRUE;
      },
      nullptr, nullptr);
}

}  // namespace

std::string listed_script_digest() { return zeltir::test::sha256_source(kListedScript); }

std::vector<std::string>& menu_events() {
  // Never destroyed, so the reference stays valid even while the process shuts down.
  static auto* events = new std::vector<std::string>;
  return *events;
}

bool with_message_dialogs() { return std::getenv("SHELL_TEST_WITHOUT_DIALOGS") == nullptr; }

shell::WindowSpec window_spec(std::string label, std::string_view address) {
  shell::WindowSpec spec;
  spec.label = std::move(label);
  // The address must parse: the result is dereferenced without a check.
  spec.first_address = *url::parse_optional(address);
  // Reads spec.label because label has already been moved from; "main" gives "Shell Test main".
  spec.title = "Shell Test " + spec.label;
  spec.content_size = {1180, 800};
  spec.min_content_size = {480, 560};
  spec.user_agent = kShellTestUserAgent;
  spec.hooks.on_navigation = [](const url::Url&) { return shell::NavigationResponse::Allow; };
  return spec;
}

shell::Result<std::unique_ptr<shell::BuiltApplication>> build_application(shell::ApplicationBuilder builder) {
  shell::Config config;
  config.identity = {"Shell Test", "0.0.1", kShellTestIdentifier, "The shell's window tests", "https://shell.test/",
                     "© Shell Test"};
  config.assets = {"hubapp", "localhost", kAssets, "/index.html"};
  config.security_policy = kShellTestPolicy;
  config.script_digests = {listed_script_digest()};
  return builder.window_state({".window-state.json", shell::kAllProperties})
      .system_opener()
      .menu(test_menu)
      .on_menu_event([](shell::Application&, const shell::MenuEvent& event) { menu_events().push_back(event.id); })
      .on_setup([](const shell::AppHandle&) {
        if (!with_message_dialogs()) dismiss_every_message();
        return shell::Status::success();
      })
      .build(config);
}

}  // namespace window_test
