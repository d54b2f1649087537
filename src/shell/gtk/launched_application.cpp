#include "shell/gtk/launched_application.hpp"

#include <gdk/gdkwayland.h>

#include <utility>

#include "shell/launch_token.hpp"

namespace shell::gtk {
namespace {

// GLib's own name for the token among an activation's platform data.
constexpr const char* kPlatformKey = "activation-token";

struct LaunchedApplication {
  GtkApplication parent;
  gchar* token;  // ours: the activation token this start was given, if one was
};
struct LaunchedApplicationClass {
  GtkApplicationClass parent;
};

GApplicationClass* parent_class = nullptr;

LaunchedApplication* launched(gpointer app) { return static_cast<LaunchedApplication*>(app); }

void finalize(GObject* app) {
  g_free(std::exchange(launched(app)->token, nullptr));
  G_OBJECT_CLASS(parent_class)->finalize(app);
}

// On the second start, as it asks the running instance to activate.
void add_platform_data(GApplication* app, GVariantBuilder* builder) {
  parent_class->add_platform_data(app, builder);
  if (const char* token = launched(app)->token) {
    g_variant_builder_add(builder, "{sv}", kPlatformKey, g_variant_new_string(token));
  }
}

void present_with(const char* token) {
  GdkDisplay* display = gdk_display_get_default();
  if (token && GDK_IS_WAYLAND_DISPLAY(display)) gdk_wayland_display_set_startup_notification_id(display, token);
}

// In the running instance, before the activation that presents its window.
void before_emit(GApplication* app, GVariant* platform_data) {
  parent_class->before_emit(app, platform_data);
  const char* sent = nullptr;
  if (!g_variant_lookup(platform_data, kPlatformKey, "&s", &sent)) return;
  // From another process: only what can be a token is passed on.
  if (const auto token = activation_token(sent)) present_with(token->c_str());
}

GType launched_application_type() {
  static const GType type = g_type_register_static_simple(
      GTK_TYPE_APPLICATION, "ShellLaunchedApplication", sizeof(LaunchedApplicationClass),
      [](gpointer klass, gpointer) {
        parent_class = G_APPLICATION_CLASS(g_type_class_peek_parent(klass));
        G_OBJECT_CLASS(klass)->finalize = finalize;
        G_APPLICATION_CLASS(klass)->add_platform_data = add_platform_data;
        G_APPLICATION_CLASS(klass)->before_emit = before_emit;
      },
      sizeof(LaunchedApplication), nullptr, GTypeFlags(0));
  return type;
}

}  // namespace

GtkApplication* new_launched_application(const std::string& identifier, const std::optional<std::string>& token) {
  auto* app = GTK_APPLICATION(g_object_new(launched_application_type(), "application-id", identifier.c_str(),
                                           "flags", GApplicationFlags(0), nullptr));
  if (token) {
    launched(app)->token = g_strdup(token->c_str());
    present_with(token->c_str());
  }
  return app;
}

}  // namespace shell::gtk
