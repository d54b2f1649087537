// The desktop's settings portal on the private session bus, as far as an
// application reads its style from it: org.freedesktop.appearance
// color-scheme, 0 at the start. A test changes it with the portal's own
// SettingChanged signal through the stand-in's method Set(u), as the
// desktop does when the user switches style.
//   fake_settings_portal    runs until it is ended
#include <gio/gio.h>

#include <cstdio>
#include <cstring>

namespace {

// The portal object's path, used both to register the interfaces and to emit SettingChanged, so a
// client that filters signals by path gets them from the object it reads.
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
// GDBus checks an incoming call against this data before call() runs: an undeclared method, or
// arguments of another type, gets an error reply and never reaches the handler. That is why call()
// can unpack its parameters without checking them.
constexpr const char* kIntrospection =
    "<node>"
    " <interface name='org.freedesktop.portal.Settings'>"
    "  <method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "   <arg type='v' direction='out'/></method>"
    "  <method name='ReadAll'><arg type='as' direction='in'/><arg type='a{sa{sv}}' direction='out'/></method>"
    "  <signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>"
    "  <property name='version' type='u' access='read'/>"
    " </interface>"
    " <interface name='de.zeltir.test.FakeSettings'>"
    "  <method name='Set'><arg type='u' direction='in'/></method>"
    " </interface>"
    "</node>";

// Written by Set, read by Read and ReadAll. It needs no lock, as GDBus runs the handlers in the
// main loop's thread, where the objects were registered.
guint32 color_scheme = 0;

void call(GDBusConnection* bus, const gchar*, const gchar*, const gchar* interface, const gchar* method,
          GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  if (std::strcmp(interface, "de.zeltir.test.FakeSettings") == 0) {
    g_variant_get(parameters, "(u)", &color_scheme);
    // Emitted before the reply, so the signal is already on its way when the caller of Set gets
    // its answer. Set(1) stores 1 and sends 1 inside a variant; a second Set(1) sends the signal
    // again.
    g_dbus_connection_emit_signal(bus, nullptr, kPath, "org.freedesktop.portal.Settings", "SettingChanged",
                                  g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme",
                                                g_variant_new_uint32(color_scheme)),
                                  nullptr);
    g_dbus_method_invocation_return_value(invocation, nullptr);
    return;
  }
  if (std::strcmp(method, "Read") == 0) {
    const gchar* name_space = nullptr;
    const gchar* key = nullptr;
    // The & borrows both strings from parameters, so they must not be freed and last only as long
    // as it does.
    g_variant_get(parameters, "(&s&s)", &name_space, &key);
    if (std::strcmp(name_space, "org.freedesktop.appearance") != 0 || std::strcmp(key, "color-scheme") != 0) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound",
                                                 "Requested setting not found");
      return;
    }
    // Read wraps the value in a variant of its own.
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(color_scheme))));
    return;
  }
  // Only ReadAll is left here. Its answer holds the one setting whichever namespaces the caller
  // lists.
  GVariantBuilder all;
  g_variant_builder_init(&all, G_VARIANT_TYPE("a{sa{sv}}"));
  g_variant_builder_open(&all, G_VARIANT_TYPE("{sa{sv}}"));
  g_variant_builder_add(&all, "s", "org.freedesktop.appearance");
  g_variant_builder_open(&all, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&all, "{sv}", "color-scheme", g_variant_new_uint32(color_scheme));
  g_variant_builder_close(&all);
  g_variant_builder_close(&all);
  // Passing the builder for the array ends it and takes over its memory, so it needs no clear
  // afterwards.
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(a{sa{sv}})", &all));
}

// The introspection data declares a single property, so the name is not looked at.
GVariant* property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GError**, gpointer) {
  return g_variant_new_uint32(1);
}

}  // namespace

int main() {
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!info || !bus) return 1;
  static const GDBusInterfaceVTable vtable = {call, property, nullptr, {}};
  for (GDBusInterfaceInfo** interface = info->interfaces; *interface; ++interface) {
    g_dbus_connection_register_object(bus, kPath, *interface, &vtable, nullptr, nullptr, nullptr);
  }
  // Asked for after both interfaces are registered, so a client that sees the name appear finds
  // the object too. The call only starts the request; it completes in the main loop.
  g_bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr,
                               nullptr, nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}
