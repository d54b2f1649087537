// Follows the desktop's light or dark style while the application runs
// (shell/desktop_style.hpp): GTK's dark variant of its theme for the menu
// bar, dialogs and bubbles, and through it the engine's
// prefers-color-scheme for every page, ours and the portal's alike. Read
// once from the settings portal on the session bus, then on each change it
// reports; without a bus or portal the style stays light.
#pragma once

#include <gio/gio.h>

#include "shell/gtk/glib_ptr.hpp"

namespace shell::gtk {

class DesktopStyle {
 public:
  DesktopStyle();
  // Stops listening and drops a read still under way.
  ~DesktopStyle();
  DesktopStyle(const DesktopStyle&) = delete;
  DesktopStyle& operator=(const DesktopStyle&) = delete;

 private:
  static void bus_ready(GObject*, GAsyncResult* result, gpointer self);
  static void read(GObject* bus, GAsyncResult* result, gpointer self);
  static void changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                      gpointer self);

  GObjectPtr<GCancellable> cancellable_;
  GObjectPtr<GDBusConnection> bus_;
  guint subscription_ = 0;
};

}  // namespace shell::gtk
