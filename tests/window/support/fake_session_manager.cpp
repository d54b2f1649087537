// A session manager on the private session bus, as far as a GTK application
// talks to one: it registers the application as a client and, when a test
// calls its own method QueryEnd, asks the client whether the session may end
// (the question before a logout) and answers once the client has.
//   fake_session_manager    runs until it is ended
#include <gio/gio.h>

#include <cstdio>

namespace {

constexpr const char* kClientPath = "/org/gnome/SessionManager/Client1";

constexpr const char* kManager = R"(<node>
  <interface name='org.gnome.SessionManager'>
    <method name='RegisterClient'>
      <arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='o' direction='out'/>
    </method>
  </interface>
  <interface name='test.SessionManager'>
    <method name='QueryEnd'/>
  </interface>
</node>)";

constexpr const char* kClient = R"(<node>
  <interface name='org.gnome.SessionManager.ClientPrivate'>
    <method name='EndSessionResponse'><arg type='b' direction='in'/><arg type='s' direction='in'/></method>
    <signal name='QueryEndSession'><arg type='u'/></signal>
  </interface>
</node>)";

GDBusMethodInvocation* waiting = nullptr;  // the test's QueryEnd, until the client answers

void manager_call(GDBusConnection* bus, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                  GDBusMethodInvocation* invocation, gpointer) {
  if (g_str_equal(method, "RegisterClient")) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kClientPath));
    return;
  }
  if (waiting != nullptr) g_dbus_method_invocation_return_dbus_error(waiting, "test.Error.Replaced", "asked again");
  waiting = invocation;
  g_dbus_connection_emit_signal(bus, nullptr, kClientPath, "org.gnome.SessionManager.ClientPrivate",
                                "QueryEndSession", g_variant_new("(u)", 0U), nullptr);
}

void client_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                 GDBusMethodInvocation* invocation, gpointer) {
  g_dbus_method_invocation_return_value(invocation, nullptr);
  if (waiting != nullptr) g_dbus_method_invocation_return_value(waiting, nullptr);
  waiting = nullptr;
}

constexpr GDBusInterfaceVTable kManagerCalls{manager_call, nullptr, nullptr, {}};
constexpr GDBusInterfaceVTable kClientCalls{client_call, nullptr, nullptr, {}};

void export_object(GDBusConnection* bus, const char* path, const char* xml, const GDBusInterfaceVTable* calls) {
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, nullptr);
  for (GDBusInterfaceInfo** interface = node->interfaces; *interface != nullptr; ++interface) {
    g_dbus_connection_register_object(bus, path, *interface, calls, nullptr, nullptr, nullptr);
  }
  g_dbus_node_info_unref(node);
}

}  // namespace

int main() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "fake_session_manager: %s\n", error->message);
    return 1;
  }
  export_object(bus, "/org/gnome/SessionManager", kManager, &kManagerCalls);
  export_object(bus, kClientPath, kClient, &kClientCalls);
  g_bus_own_name_on_connection(bus, "org.gnome.SessionManager", G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr,
                               nullptr, nullptr);
  g_main_loop_run(g_main_loop_new(nullptr, FALSE));
}
