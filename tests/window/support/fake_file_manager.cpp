/*
 * Puts an object with a ShowItems method on the session bus and keeps the arguments of each call
 * for the test to read. Owning the name runs through callbacks on the main context: the first
 * exports the object, later ones set name_, which wait_until_owned() spins on. All of them get the
 * raw this pointer, so the object has to stay at one address.
 */
#include "support/fake_file_manager.hpp"

#include "support/window_test.hpp"

namespace window_test {
namespace {

constexpr const char* kName = "org.freedesktop.FileManager1";
constexpr const char* kPath = "/org/freedesktop/FileManager1";
constexpr const char* kInterface =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' name='URIs' direction='in'/>"
    "<arg type='s' name='StartupId' direction='in'/></method>"
    "</interface></node>";

}  // namespace

FakeFileManager::FakeFileManager() : introspection_(g_dbus_node_info_new_for_xml(kInterface, nullptr)) {
  owner_id_ = g_bus_own_name(
      G_BUS_TYPE_SESSION, kName, G_BUS_NAME_OWNER_FLAGS_NONE,
      +[](GDBusConnection* connection, const gchar*, gpointer data) {
        auto* self = static_cast<FakeFileManager*>(data);
        static const GDBusInterfaceVTable vtable = {&FakeFileManager::method_called, nullptr, nullptr, {}};
        self->connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
        // Exported as soon as the bus is there, before the name is requested, so whoever sees the
        // name finds the object too. A failure leaves the id at 0.
        self->registration_id_ = g_dbus_connection_register_object(
            connection, kPath, self->introspection_->interfaces[0], &vtable, self, nullptr, nullptr);
      },
      +[](GDBusConnection*, const gchar*, gpointer data) { static_cast<FakeFileManager*>(data)->name_ = Name::Owned; },
      +[](GDBusConnection*, const gchar*, gpointer data) { static_cast<FakeFileManager*>(data)->name_ = Name::Lost; },
      this, nullptr);
}

FakeFileManager::~FakeFileManager() {
  if (registration_id_ != 0) g_dbus_connection_unregister_object(connection_, registration_id_);
  g_bus_unown_name(owner_id_);
  // Still null if the bus was never reached.
  if (connection_) g_object_unref(connection_);
  g_dbus_node_info_unref(introspection_);
}

bool FakeFileManager::wait_until_owned() {
  spin_until([&] { return name_ != Name::Pending; });
  // A timeout leaves name_ at Pending, which also gives false.
  return name_ == Name::Owned && registration_id_ != 0;
}

void FakeFileManager::method_called(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  // The interface has ShowItems only: GDBus refuses every other method itself.
  ShowItemsCall call;
  // The "as" part yields a new iterator to free, while "&s" only borrows from parameters, hence
  // the copies into call.
  GVariantIter* uris = nullptr;
  const gchar* startup_id = nullptr;
  g_variant_get(parameters, "(as&s)", &uris, &startup_id);
  const gchar* uri = nullptr;
  while (g_variant_iter_next(uris, "&s", &uri)) call.uris.emplace_back(uri);
  g_variant_iter_free(uris);
  call.startup_id = startup_id;
  static_cast<FakeFileManager*>(data)->calls_.push_back(std::move(call));
  // Replies after recording, so a caller that has its answer can rely on the call being listed.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

}  // namespace window_test
