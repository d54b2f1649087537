#include "shell/gtk/document_filter_gtk.hpp"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "shell/document_filter.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/paths.hpp"

namespace shell::gtk {
namespace {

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

// The list compiled by the engine and kept in `folder`, or nothing when it
// cannot be kept there (read-only, full, not a folder). Waits for the
// engine's compiler, which runs on a thread of its own and answers on the
// main loop.
WebKitUserContentFilter* compile_into(const std::filesystem::path& folder, const std::string& rules) {
  GObjectPtr<WebKitUserContentFilterStore> store(webkit_user_content_filter_store_new(folder.c_str()));
  GBytes* source = g_bytes_new(rules.data(), rules.size());
  Compiling compiling{g_main_loop_new(nullptr, FALSE)};
  webkit_user_content_filter_store_save(store.get(), "document-filter", source, nullptr, compiled, &compiling);
  g_main_loop_run(compiling.loop);
  g_main_loop_unref(compiling.loop);
  g_bytes_unref(source);
  return compiling.filter;
}

// A folder of this run's own under `parent`, compiled into and removed again:
// the engine has the compiled list mapped by then, and nothing of ours stays.
WebKitUserContentFilter* compile_privately(const char* parent, const std::string& identifier,
                                           const std::string& rules) {
  if (parent == nullptr) return nullptr;
  std::string folder = (std::filesystem::path(parent) / (identifier + "-filter-XXXXXX")).string();
  if (mkdtemp(folder.data()) == nullptr) return nullptr;
  WebKitUserContentFilter* filter = compile_into(folder, rules);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return filter;
}

}  // namespace

DocumentFilter compile_document_filter(const Config& config) {
  if (config.document_origins.empty()) return nullptr;
  std::vector<std::string> origins = config.document_origins;
  origins.push_back(config.assets.scheme + "://" + config.assets.host);
  const std::string rules = document_filter_rules(origins);
  const std::string& identifier = config.identity.identifier;

  // Kept in the cache folder from run to run; where that cannot hold it,
  // kept for this run only, under the runtime directory or else the
  // temporary one.
  const auto cache = cache_folder(identifier);
  WebKitUserContentFilter* filter = cache ? compile_into(*cache / "document-filter", rules) : nullptr;
  if (filter == nullptr) filter = compile_privately(g_get_user_runtime_dir(), identifier, rules);
  if (filter == nullptr) filter = compile_privately(g_get_tmp_dir(), identifier, rules);
  return DocumentFilter(filter);
}

bool add_document_filter(WebKitWebView* view, WebKitUserContentFilter* filter) {
  if (filter == nullptr) return false;
  webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(view), filter);
  return true;
}

bool blocked_by_document_filter(const GError* error) {
  return error != nullptr && error->domain == WEBKIT_POLICY_ERROR && error->code == kBlockedByContentBlocker;
}

}  // namespace shell::gtk
