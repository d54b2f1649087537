/*
 * Carries the settings portal's colour scheme into GTK's dark theme setting. The constructor
 * starts an asynchronous search for the session bus; once it is found, the object subscribes to
 * changes first and asks for the current value second, so a change between the two is not lost.
 * The answer and the later signals both end in apply, which releases the value it is given.
 */
#include "shell/gtk/desktop_style_gtk.hpp"

#include <gtk/gtk.h>

#include <cstring>

#include "shell/desktop_style.hpp"

namespace shell::gtk {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";

// Takes `value`'s reference. The portal's Read wraps the value in a
// variant of its own.
void apply(GVariant* value) {
  // Read's answer holds a variant inside a variant, so the loop runs twice before it meets the
  // number; a signal's value was already unpacked by g_variant_get and passes straight through.
  while (value && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    g_variant_unref(value);
    value = inner;
  }
  if (!value) return;
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) {
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                 dark_style(g_variant_get_uint32(value)), nullptr);
  }
  g_variant_unref(value);
}

}  // namespace

DesktopStyle::DesktopStyle() : cancellable_(g_cancellable_new()) {
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_.get(), bus_ready, this);
}

DesktopStyle::~DesktopStyle() {
  g_cancellable_cancel(cancellable_.get());
  // Zero means bus_ready never subscribed, and bus_ is then null as well.
  if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
}

void DesktopStyle::bus_ready(GObject*, GAsyncResult* result, gpointer data) {
  GDBusConnection* bus = g_bus_get_finish(result, nullptr);
  if (!bus) return;  // cancelled, or no bus: the style stays light
  // Used only after the check above: a cancelled lookup still calls back, when the object may
  // already be gone.
  auto* self = static_cast<DesktopStyle*>(data);
  self->bus_.reset(bus);
  self->subscription_ = g_dbus_connection_signal_subscribe(
      bus, kPortal, kSettings, "SettingChanged", kPortalPath, kAppearanceNamespace, G_DBUS_SIGNAL_FLAGS_NONE, changed,
      self, nullptr);
  g_dbus_connection_call(bus, kPortal, kPortalPath, kSettings, "Read",
                         g_variant_new("(ss)", kAppearanceNamespace, kColorSchemeKey), G_VARIANT_TYPE("(v)"),
                         G_DBUS_CALL_FLAGS_NONE, -1, self->cancellable_.get(), read, self);
}

// Works from the answer alone, since the object may have ended before a cancelled call reports.
void DesktopStyle::read(GObject* bus, GAsyncResult* result, gpointer) {
  GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
  if (!answer) return;  // no portal, or it has no such setting
  apply(g_variant_get_child_value(answer, 0));
  g_variant_unref(answer);
}

void DesktopStyle::changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer) {
  const gchar* name_space = nullptr;
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
  // The two strings are borrowed from `parameters`, but the value comes with a reference, which
  // each branch below has to give up once.
  g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
  if (std::strcmp(name_space, kAppearanceNamespace) == 0 && std::strcmp(key, kColorSchemeKey) == 0) {
    apply(value);
  } else {
    g_variant_unref(value);
  }
}

}  // namespace shell::gtk
