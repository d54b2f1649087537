#include "shell/gtk/web_context.hpp"

#include "shell/gtk/asset_scheme.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/spell_checking.hpp"
#include "shell/hardware_acceleration.hpp"
#include "shell/paths.hpp"

namespace shell::gtk {
namespace {

WebKitWebsiteDataManager* make_data_manager(const std::string& identifier) {
  auto data = data_folder(identifier);
  auto cache = cache_folder(identifier);
  WebKitWebsiteDataManager* manager =
      data && cache ? webkit_website_data_manager_new("base-data-directory", data->c_str(), "base-cache-directory",
                                                      cache->c_str(), nullptr)
                    : webkit_website_data_manager_new_ephemeral();
  // An untrusted certificate ends the load; nothing asks the user to go on.
  webkit_website_data_manager_set_tls_errors_policy(manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);
  if (data && cache) {
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager),
                                                 (*data / "cookies.sqlite").c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  }
  return manager;
}

constexpr const char* kNoGlRenderer = "WEBKIT_DISABLE_DMABUF_RENDERER";
bool no_gl_renderer_set = false;  // by prepare_web_engine, not by the user

}  // namespace

void prepare_web_engine() {
  // Without GPU compositing the engine needs no GL in this process: its
  // DMA-BUF renderer would still set up EGL (on software GL, threads and
  // memory for every processor, and a tenth of a second) before the first
  // page. An explicit choice in the environment stays.
  if (machine_acceleration() == Acceleration::Off && !g_getenv(kNoGlRenderer)) {
    g_setenv(kNoGlRenderer, "1", TRUE);
    no_gl_renderer_set = true;
  }
}

void keep_engine_environment_to_ourselves(GAppLaunchContext* context) {
  if (no_gl_renderer_set) g_app_launch_context_unsetenv(context, kNoGlRenderer);
}

WebKitWebContext* make_web_context(const Config& config) {
  GObjectPtr<WebKitWebsiteDataManager> manager(make_data_manager(config.identity.identifier));
  // No memory-pressure settings: the engine's limit would read the web
  // process's whole memory map on every look; the windows watch it instead.
  auto* context = WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager.get(), nullptr));
  // Before any web process starts: they all run confined (bubblewrap, with
  // the bus behind xdg-dbus-proxy); check_sandbox_tools made sure they can.
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  register_asset_scheme(context, config);
  enable_spell_checking(context);
  return context;
}

}  // namespace shell::gtk
