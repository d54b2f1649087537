#include "shell/gtk/document_filter_gtk.hpp"

#include <string>
#include <vector>

#include "shell/document_filter.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/paths.hpp"

namespace shell::gtk {
namespace {

constexpr const char* kFilterKey = "shell-document-filter";

// WebKit's error for a load a content blocker stopped; the public enum of
// policy errors does not name it.
constexpr int kBlockedByContentBlocker = 104;

struct Compiling {
  GMainLoop* loop;
  WebKitUserContentFilter* filter = nullptr;
};

void compiled(GObject* store, GAsyncResult* result, gpointer data) {
  auto* compiling = static_cast<Compiling*>(data);
  compiling->filter =
      webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, nullptr);
  g_main_loop_quit(compiling->loop);
}

}  // namespace

void install_document_filter(WebKitWebContext* context, const Config& config) {
  const auto cache = cache_folder(config.identity.identifier);
  if (config.document_origins.empty() || !cache) return;
  std::vector<std::string> origins = config.document_origins;
  origins.push_back(config.assets.scheme + "://" + config.assets.host);
  const std::string rules = document_filter_rules(origins);

  GObjectPtr<WebKitUserContentFilterStore> store(
      webkit_user_content_filter_store_new((*cache / "document-filter").c_str()));
  GBytes* source = g_bytes_new(rules.data(), rules.size());
  // The engine compiles on a thread of its own and answers on the main loop.
  Compiling compiling{g_main_loop_new(nullptr, FALSE)};
  webkit_user_content_filter_store_save(store.get(), "document-filter", source, nullptr, compiled, &compiling);
  g_main_loop_run(compiling.loop);
  g_main_loop_unref(compiling.loop);
  g_bytes_unref(source);
  if (compiling.filter == nullptr) return;
  g_object_set_data_full(G_OBJECT(context), kFilterKey, compiling.filter,
                         [](gpointer filter) { webkit_user_content_filter_unref(static_cast<WebKitUserContentFilter*>(filter)); });
}

bool add_document_filter(WebKitWebView* view) {
  auto* filter = static_cast<WebKitUserContentFilter*>(
      g_object_get_data(G_OBJECT(webkit_web_view_get_context(view)), kFilterKey));
  if (filter == nullptr) return false;
  webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(view), filter);
  return true;
}

bool blocked_by_document_filter(const GError* error) {
  return error != nullptr && error->domain == WEBKIT_POLICY_ERROR && error->code == kBlockedByContentBlocker;
}

}  // namespace shell::gtk
