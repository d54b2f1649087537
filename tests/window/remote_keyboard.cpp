/*
 * Sends key presses, typed text and pointer motion to GNOME's compositor over the session bus. The
 * first use creates and starts a remote-desktop session; each press, release or motion is then one
 * blocking D-Bus call on it, so events arrive in the order they were sent. A refused call is
 * recorded as a test failure and comes back to the caller as false.
 */
#include "remote_keyboard.hpp"

#include <gdk/gdk.h>
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace app_test {

namespace {

constexpr const char* kService = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kSessionInterface = "org.gnome.Mutter.RemoteDesktop.Session";

// Returns the reply, which the caller must unref, or null once the refusal is recorded. A floating
// `arguments` is consumed by the call.
GVariant* call(GDBusConnection* bus, const char* object, const char* interface, const char* method,
               GVariant* arguments) {
  GError* error = nullptr;
  GVariant* answer =
      g_dbus_connection_call_sync(bus, kService, object, interface, method, arguments, nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (!answer) {
    ADD_FAILURE() << "the compositor's remote desktop refused " << method << ": " << error->message;
    g_error_free(error);
  }
  return answer;
}

// The started session and the connection it lives on, which stays open for
// the process; no path where the compositor has no remote desktop.
struct Session {
  GDBusConnection* bus = nullptr;
  std::string path;
};

const Session& session() {
  // Runs once per process, so a failed start is kept as well: the path stays empty and later input
  // is not sent.
  static const Session started = [] {
    Session made;
    made.bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!made.bus) return made;
    GVariant* created = call(made.bus, "/org/gnome/Mutter/RemoteDesktop", kService, "CreateSession", nullptr);
    if (!created) return made;
    const gchar* object = nullptr;
    // "&o" only borrows the string from `created`, so it is copied before the unref.
    g_variant_get(created, "(&o)", &object);
    const std::string path = object;
    g_variant_unref(created);
    GVariant* answer = call(made.bus, path.c_str(), kSessionInterface, "Start", nullptr);
    if (!answer) return made;
    g_variant_unref(answer);
    made.path = path;
    return made;
  }();
  return started;
}

// Tells the session's input `method`; true once the compositor has it.
bool notify(const char* method, GVariant* arguments) {
  const Session& started = session();
  if (started.path.empty()) {
    // No call will consume the floating arguments here, so they are sunk and released.
    g_variant_unref(g_variant_ref_sink(arguments));
    return false;
  }
  GVariant* answer = call(started.bus, started.path.c_str(), kSessionInterface, method, arguments);
  if (!answer) return false;
  g_variant_unref(answer);
  return true;
}

bool key(guint keysym, bool pressed) {
  return notify("NotifyKeyboardKeysym", g_variant_new("(ub)", keysym, pressed));
}

guint keysym_named(const std::string& name) {
  if (name == "ctrl") return GDK_KEY_Control_L;
  if (name == "shift") return GDK_KEY_Shift_L;
  if (name == "alt") return GDK_KEY_Alt_L;
  if (name == "super") return GDK_KEY_Super_L;
  return gdk_keyval_from_name(name.c_str());
}

}  // namespace

bool remote_keys(const std::string& keys) {
  std::vector<guint> held;
  for (std::size_t start = 0; start <= keys.size();) {
    // "ctrl+plus" gives "ctrl" (0 to 4), then "plus" (5 to 9); the clamped end makes `start` 10,
    // past the size of 9, which ends the loop.
    const std::size_t end = std::min(keys.find('+', start + 1), keys.size());  // "ctrl+plus", and "+" itself
    const guint keysym = keysym_named(keys.substr(start, end - start));
    // Names are resolved before the first press, so an unknown one leaves no key held down.
    if (keysym == GDK_KEY_VoidSymbol || keysym == 0) {
      ADD_FAILURE() << "no key named " << keys.substr(start, end - start) << " in " << keys;
      return false;
    }
    held.push_back(keysym);
    start = end + 1;
  }
  bool sent = true;
  // key() stands before `&& sent`, so one failure skips no later press or release.
  for (guint keysym : held) sent = key(keysym, true) && sent;
  for (auto it = held.rbegin(); it != held.rend(); ++it) sent = key(*it, false) && sent;
  return sent;
}

bool remote_text(const std::string& text) {
  glong count = 0;
  gunichar* characters = g_utf8_to_ucs4(text.c_str(), -1, nullptr, &count, nullptr);
  bool sent = characters != nullptr;
  // Text that is not valid UTF-8 gives null characters, so nothing is typed and the result is
  // false.
  for (glong i = 0; sent && i < count; ++i) {
    const guint keysym = gdk_unicode_to_keyval(characters[i]);
    sent = key(keysym, true) && key(keysym, false);
  }
  g_free(characters);
  return sent;
}

bool remote_pointer_by(double dx, double dy) {
  return notify("NotifyPointerMotionRelative", g_variant_new("(dd)", dx, dy));
}

bool remote_keyboard_ready() { return key(GDK_KEY_Shift_L, true) && key(GDK_KEY_Shift_L, false); }

}  // namespace app_test
