#include "shell/gtk/reveal.hpp"

#include <gio/gio.h>

#include <string>
#include <system_error>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/opener.hpp"

namespace shell::gtk {
namespace {

constexpr int kCallTimeoutMs = 5000;

Result<std::string> file_uri(const std::filesystem::path& path) {
  ErrorOut error;
  GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, error.out()));
  if (!uri) return Error{std::string("no URI for ") + path.string() + ": " + error.message()};
  return std::string(uri.get());
}

bool show_items(const std::string& uri) {
  GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return false;
  const gchar* uris[] = {uri.c_str(), nullptr};
  ErrorOut error;
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
      "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
      error.out());
  if (!reply) return false;
  g_variant_unref(reply);
  return true;
}

}  // namespace

Status reveal_in_file_manager(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::canonical(file, ec);
  if (ec) return Error{"cannot find " + file.string() + ": " + ec.message()};
  auto uri = file_uri(canonical);
  if (!uri) return uri.error();
  if (show_items(uri.value())) return Status::success();
  auto folder = file_uri(canonical.parent_path());
  if (!folder) return folder.error();
  return open_with_default_handler(folder.value());
}

}  // namespace shell::gtk
