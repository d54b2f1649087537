#include "shell/gtk/downloads.hpp"

#include <libsoup/soup.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/download_name.hpp"
#include "shell/download_target.hpp"
#include "shell/gtk/download_length.hpp"
#include "shell/gtk/web_view_window.hpp"
#include "shell/hook_answer.hpp"

namespace shell::gtk {
namespace {

// A download's Download, kept on the download: the engine's object, which
// its handlers and cancel_download reach it from, and which the engine may
// keep after we let go.
constexpr const char* kStateKey = "shell-download";

// One download, from its start to its "finished" signal.
struct Download {
  using Running = std::vector<GObjectPtr<WebKitDownload>>;
  Download(std::function<bool(DownloadEvent&)> h, url::Url a, Running& r)
      : hook(std::move(h)), address(std::move(a)), running(r) {}

  std::function<bool(DownloadEvent&)> hook;  // its own copy: the window may close first
  url::Url address;
  std::optional<DownloadTarget> target;
  std::optional<std::filesystem::path> chosen;  // the destination, once one was taken
  bool refused = false;
  bool cancelled = false;  // by the user
  std::optional<DownloadOutcome> failure;
  Running& running;  // the owner's list, which disconnects us before it goes
  std::vector<SignalConnection> heard;  // on the download
};

// The state of a download in the list: each has one.
Download& state_of(WebKitDownload* download) {
  return *static_cast<Download*>(g_object_get_data(G_OBJECT(download), kStateKey));
}

// Drops the owner's reference; the engine may hold the download a while longer.
void forget(WebKitDownload* download, Download& state) {
  std::erase_if(state.running, [download](const GObjectPtr<WebKitDownload>& d) { return d.get() == download; });
}

SoupMessageHeaders* headers_of(WebKitDownload* download) {
  WebKitURIResponse* response = webkit_download_get_response(download);
  return response ? webkit_uri_response_get_http_headers(response) : nullptr;
}

std::optional<std::string> disposition_filename(WebKitDownload* download) {
  SoupMessageHeaders* headers = headers_of(download);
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

guint64 announced_length(WebKitDownload* download) {
  WebKitURIResponse* response = webkit_download_get_response(download);
  return response ? webkit_uri_response_get_content_length(response) : 0;
}

// The engine ends an HTTP/1.0 response whose connection closed early as if it
// were whole: the written file must hold every byte the response announced.
// (A chunked response cut between two chunks also ends as whole, and it
// announces no length: nothing the engine reports tells that cut apart.) A
// length is only comparable without a content coding: the engine reports the
// bytes it decoded, never those it received. A content-coded answer cut
// short over HTTP/1.1 fails in the engine; over HTTP/1.0 it ends as whole,
// the compressed stream's missing end taken for a trailer some servers leave
// out, and nothing the engine reports tells that cut apart either.
bool complete(WebKitDownload* download, const std::filesystem::path& written) {
  const std::optional<guint64> expected = expected_length(download);
  if (!expected) return true;  // nothing to compare
  struct stat st {};
  return lstat(written.c_str(), &st) == 0 && static_cast<guint64>(st.st_size) == *expected &&
         webkit_download_get_received_data_length(download) == *expected;
}

void refuse(WebKitDownload* download, Download& state) {
  state.refused = true;
  webkit_download_cancel(download);
}

gboolean decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
  auto& state = *static_cast<Download*>(data);
  if (state.refused) return TRUE;
  DownloadEvent event;
  event.url = state.address;
  event.proposed_name = proposed_download_name(disposition_filename(download), state.address, suggested ? suggested : "");
  if (!answer_or(false, state.hook, event)) {
    refuse(download, state);
    return TRUE;
  }
  if (!event.path) {
    state.failure = DownloadOutcome::Failed;
    webkit_download_cancel(download);
    return TRUE;
  }
  state.chosen = event.path;
  Reservation reserved = DownloadTarget::reserve(*event.path);
  if (auto* why = std::get_if<DownloadOutcome>(&reserved)) {
    state.failure = *why;
    webkit_download_cancel(download);
    return TRUE;
  }
  state.target.emplace(std::move(std::get<DownloadTarget>(reserved)));
  state.chosen = state.target->destination();
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, state.target->staging_file().c_str());
  if (GtkWebViewWindow* window = GtkWebViewWindow::of(webkit_download_get_web_view(download))) {
    window->show_download(download, state.target->destination().filename().string());
  }
  return TRUE;
}

DownloadOutcome failure_of(WebKitDownload* download, const GError* error, const Download& state) {
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_DESTINATION)) {
    if (!state.target) return DownloadOutcome::Failed;
    // The engine has removed its partial file by now, so a full disk shows
    // only as too little room for the whole file, or in the engine's message
    // (the system's text for ENOSPC, in the same locale as ours).
    if (std::strstr(error->message, g_strerror(ENOSPC)) != nullptr) return DownloadOutcome::DiskFull;
    return state.target->why_writing_failed(announced_length(download));
  }
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_NETWORK) ||
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT)) {
    return DownloadOutcome::ConnectionLost;
  }
  return DownloadOutcome::Failed;
}

void failed(WebKitDownload* download, GError* error, gpointer data) {
  auto& state = *static_cast<Download*>(data);
  if (state.failure || state.cancelled) return;  // we cancelled it, or the user did
  // Cancelled by the engine before any destination: it does that to load a
  // redirect target on another origin as a page instead (a download
  // attribute does not carry over), which the window's guard then decides.
  // Nothing failed to be saved, so nothing is reported.
  if (!state.target && g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
    state.refused = true;
    return;
  }
  state.failure = failure_of(download, error, state);
}

void finished(WebKitDownload* download, gpointer data) {
  auto& state = *static_cast<Download*>(data);
  forget(download, state);
  if (state.refused) return;
  DownloadOutcome outcome = state.failure.value_or(DownloadOutcome::Failed);
  if (state.cancelled) {
    outcome = DownloadOutcome::Cancelled;
  } else if (!state.failure && state.target) {
    outcome = complete(download, state.target->staging_file()) ? state.target->commit() : DownloadOutcome::ConnectionLost;
  }
  if (state.target) state.target->abandon();  // nothing left to do after a commit
  DownloadEvent event;
  event.kind = DownloadEvent::Kind::Finished;
  event.url = state.address;
  event.path = state.chosen;
  event.outcome = outcome;
  tell(state.hook, event);
}

}  // namespace

void cancel_download(WebKitDownload* download) {
  auto* state = static_cast<Download*>(g_object_get_data(G_OBJECT(download), kStateKey));
  // Only one that still runs: a finished one keeps what it ended with.
  if (!state || state->refused || state->failure || state->cancelled) return;
  state->cancelled = true;
  webkit_download_cancel(download);
}

Downloads::Downloads(WebKitWebContext* context)
    : started_(context, "download-started", G_CALLBACK(started), this) {}

Downloads::~Downloads() { end(); }

void Downloads::started(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  GtkWebViewWindow* window = GtkWebViewWindow::of(webkit_download_get_web_view(download));
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  auto address = url::parse_optional(uri ? uri : "");
  // Once the end has begun, nothing new is written: the drain would wait
  // for it, or leave it behind.
  if (static_cast<Downloads*>(self)->ended_ || !window || !window->hooks().on_download || !address) {
    webkit_download_cancel(download);
    return;
  }
  auto& running = static_cast<Downloads*>(self)->running_;
  auto* state = new Download{window->hooks().on_download, std::move(*address), running};
  g_object_set_data_full(G_OBJECT(download), kStateKey, state,
                         [](gpointer data) { delete static_cast<Download*>(data); });
  state->heard.emplace_back(download, "decide-destination", G_CALLBACK(decide_destination), state);
  state->heard.emplace_back(download, "failed", G_CALLBACK(failed), state);
  state->heard.emplace_back(download, "finished", G_CALLBACK(finished), state);
  running.emplace_back(WEBKIT_DOWNLOAD(g_object_ref(download)));
}

void Downloads::end() {
  ended_ = true;
  const std::vector<GObjectPtr<WebKitDownload>> ending = std::exchange(running_, {});
  int unfinished = 0;
  std::vector<SignalConnection> counting;
  for (const auto& owned : ending) {
    WebKitDownload* download = owned.get();
    state_of(download).heard.clear();
    counting.emplace_back(download, "finished",
                          G_CALLBACK(+[](WebKitDownload*, gpointer count) { --*static_cast<int*>(count); }), &unfinished);
    ++unfinished;
    webkit_download_cancel(download);
  }
  // The engine writes until it has ended the download, in a process of its
  // own: what it writes after the clean-up would stay. A bound, should it
  // not answer.
  const gint64 until = g_get_monotonic_time() + 3 * G_USEC_PER_SEC;
  while (unfinished > 0 && g_get_monotonic_time() < until) {
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  counting.clear();
  for (const auto& owned : ending) {
    Download& state = state_of(owned.get());
    if (state.target) state.target->abandon();
  }
}

}  // namespace shell::gtk
