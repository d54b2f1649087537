#include "shell/gtk/web_context.hpp"

#include "shell/gtk/asset_scheme.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/paths.hpp"

namespace shell::gtk {
namespace {

WebKitWebsiteDataManager* make_data_manager(const std::string& identifier) {
  auto data = data_folder(identifier);
  auto cache = cache_folder(identifier);
  if (!data || !cache) return webkit_website_data_manager_new_ephemeral();
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data->c_str(), "base-cache-directory", cache->c_str(), nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager),
                                               (*data / "cookies.sqlite").c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return manager;
}

}  // namespace

WebKitWebContext* make_web_context(const Config& config) {
  GObjectPtr<WebKitWebsiteDataManager> manager(make_data_manager(config.identity.identifier));
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager.get());
  register_asset_scheme(context, config);
  watch_downloads(context);
  return context;
}

}  // namespace shell::gtk
