/*
 * Turns a path into a file URI and asks the file manager on the session bus to show it. Any
 * failure of that call leads to opening the parent folder instead, while a path that cannot be
 * resolved or converted gives Failed.
 */
#include "shell/gtk/reveal.hpp"

#include <gio/gio.h>

#include <optional>
#include <string>
#include <system_error>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/opener.hpp"

namespace shell::gtk {
namespace {

// Bounds the wait for the reply; once it runs out, the call counts as failed and the folder is
// opened.
constexpr int kCallTimeoutMs = 5000;

std::optional<std::string> file_uri(const std::filesystem::path& path) {
  GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  if (!uri) return std::nullopt;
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

OpenOutcome reveal_in_file_manager(const std::filesystem::path& file) {
  std::error_code ec;
  // g_filename_to_uri needs an absolute path. This gives one with symbolic links resolved, and
  // sets ec when the file does not exist.
  std::filesystem::path canonical = std::filesystem::canonical(file, ec);
  if (ec) return OpenOutcome::Failed;
  auto uri = file_uri(canonical);
  if (!uri) return OpenOutcome::Failed;
  if (show_items(*uri)) return OpenOutcome::Opened;
  auto folder = file_uri(canonical.parent_path());
  if (!folder) return OpenOutcome::Failed;
  return open_with_default_handler(*folder);
}

}  // namespace shell::gtk
