#include "shell/gtk/downloads.hpp"

#include <libsoup/soup.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "shell/download_name.hpp"
#include "shell/download_target.hpp"
#include "shell/gtk/web_view_window.hpp"
#include "shell/hook_answer.hpp"
#include "shell/paths.hpp"

namespace shell::gtk {
namespace {

// One download, from its start to its "finished" signal.
struct Download {
  std::function<bool(DownloadEvent&)> hook;  // its own copy: the window may close first
  url::Url address;
  std::optional<DownloadTarget> target;
  bool refused = false;
  bool failed = false;
};

std::optional<std::string> disposition_filename(WebKitDownload* download) {
  WebKitURIResponse* response = webkit_download_get_response(download);
  SoupMessageHeaders* headers = response ? webkit_uri_response_get_http_headers(response) : nullptr;
  char* disposition = nullptr;
  GHashTable* params = nullptr;
  if (!headers || !soup_message_headers_get_content_disposition(headers, &disposition, &params)) {
    return std::nullopt;
  }
  std::optional<std::string> name;
  if (const auto* filename = static_cast<const char*>(g_hash_table_lookup(params, "filename"))) name = filename;
  g_free(disposition);
  g_hash_table_destroy(params);
  return name;
}

void refuse(WebKitDownload* download, Download& state) {
  state.refused = true;
  webkit_download_cancel(download);
}

gboolean decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
  auto& state = *static_cast<Download*>(data);
  if (state.refused) return TRUE;
  std::filesystem::path proposed =
      proposed_download_name(disposition_filename(download), state.address, suggested ? suggested : "");
  if (auto folder = downloads_folder()) proposed = *folder / proposed;
  DownloadEvent event{DownloadEvent::Kind::Requested, state.address, proposed, false};
  if (!answer_or(false, state.hook, event)) {
    refuse(download, state);
    return TRUE;
  }
  auto target = event.path ? DownloadTarget::reserve(*event.path) : Result<DownloadTarget>(Error{"no destination"});
  if (!target) {
    // Taken since the hook chose it, or not writable: a failed download.
    state.failed = true;
    webkit_download_cancel(download);
    return TRUE;
  }
  state.target.emplace(std::move(target.value()));
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, state.target->staging_file().c_str());
  return TRUE;
}

void failed(WebKitDownload*, GError* error, gpointer data) {
  auto& state = *static_cast<Download*>(data);
  // Cancelled by the engine before any destination: it does that to load a
  // redirect target on another origin as a page instead (a download
  // attribute does not carry over), which the window's guard then decides.
  // Nothing failed to be saved, so nothing is reported.
  if (!state.target && !state.failed && g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
    state.refused = true;
    return;
  }
  state.failed = true;
}

void finished(WebKitDownload*, gpointer data) {
  auto& state = *static_cast<Download*>(data);
  if (state.refused) return;
  bool success = !state.failed && state.target && state.target->commit().ok();
  std::optional<std::filesystem::path> path;
  if (state.target) {
    path = state.target->destination();
    state.target->abandon();  // nothing left to do after a commit
  }
  DownloadEvent event{DownloadEvent::Kind::Finished, state.address, path, success};
  tell(state.hook, event);
}

void started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  GtkWebViewWindow* window = GtkWebViewWindow::of(webkit_download_get_web_view(download));
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  auto address = url::parse_optional(uri ? uri : "");
  if (!window || !window->hooks().on_download || !address) {
    webkit_download_cancel(download);
    return;
  }
  auto* state = new Download{window->hooks().on_download, std::move(*address), std::nullopt};
  g_object_set_data_full(G_OBJECT(download), "shell-download", state,
                         [](gpointer data) { delete static_cast<Download*>(data); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(decide_destination), state);
  g_signal_connect(download, "failed", G_CALLBACK(failed), state);
  g_signal_connect(download, "finished", G_CALLBACK(finished), state);
}

}  // namespace

void watch_downloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(started), nullptr);
}

}  // namespace shell::gtk
