/*
 * Takes the place of the session bus's PAC runner inside the test process and points the desktop's
 * proxy settings at a script. Setting up registers the object, takes the bus name and then writes
 * the settings, and stops at the first step that fails. From then on each lookup lands in a
 * handler that counts it if it came from this process and leaves it open. The handler runs from
 * the main loop, so questions are counted only while that loop turns.
 */
#include "support/hanging_proxy_script.hpp"

#include <gio/gio.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>

namespace window_test {
namespace {

constexpr const char* kRunner =
    "<node><interface name='org.gtk.GLib.PACRunner'><method name='Lookup'>"
    "<arg type='s' name='pac_url' direction='in'/><arg type='s' name='lookup_url' direction='in'/>"
    "<arg type='as' name='proxies' direction='out'/></method></interface></node>";

// Atomic, so the count can be read from a thread other than the one that runs the handler.
std::atomic<std::size_t> questions{0};

// The question is kept and never answered; the caller's own timeout ends it.
void asked(GDBusConnection* bus, const gchar* sender, const gchar*, const gchar*, const gchar*, GVariant*,
           GDBusMethodInvocation* invocation, gpointer) {
  // GLib shares one session bus connection within a process, so a lookup made here carries this
  // connection's own unique name. Questions from other processes are held as well, but not
  // counted.
  if (g_strcmp0(sender, g_dbus_connection_get_unique_name(bus)) == 0) ++questions;
  g_object_ref(invocation);
}

bool write_settings() {
  // There is no fallback to ~/.config: without the variable nothing is written.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config == nullptr) return false;
  const std::string folder = std::string(config) + "/glib-2.0/settings";
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return false;
  // Nothing ignored: the portal's loopback address goes to the script too.
  std::ofstream(folder + "/keyfile") << "[system/proxy]\nmode='auto'\n"
                                     << "autoconfig-url='http://127.0.0.1:9/proxy.pac'\nignore-hosts=@as []\n";
  return true;
}

}  // namespace

bool hang_the_proxy_script() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);  // kept for the run
  if (bus == nullptr) return false;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kRunner, nullptr);
  static const GDBusInterfaceVTable vtable{asked, nullptr, nullptr, {}};
  const guint object = g_dbus_connection_register_object(bus, "/org/gtk/GLib/PACRunner", node->interfaces[0],
                                                          &vtable, nullptr, nullptr, nullptr);
  g_dbus_node_info_unref(node);
  // Also the result of a second call in the same process, since the interface is already
  // registered at that path.
  if (object == 0) return false;
  // At once, so that the bus never starts the system's own runner instead.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.gtk.GLib.PACRunner", 4u /* DBUS_NAME_FLAG_DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply == nullptr) return false;
  guint32 owner = 0;
  g_variant_get(reply, "(u)", &owner);
  g_variant_unref(reply);
  // Any other reply means another process has the name; the settings are then left unwritten.
  return owner == 1 /* DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER */ && write_settings();
}

std::size_t proxy_script_questions() { return questions.load(); }

}  // namespace window_test
