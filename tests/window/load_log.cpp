/*
 * Turns a web view's load signals into a list of records that tests can query. A started load
 * appends a record, and the commit, finish or failure that follows is written to the newest one.
 * Events arrive only while the main loop runs, so a test has to spin it before it looks. The
 * queries compare the start of an address and change nothing.
 */
#include "load_log.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "app_window.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace app_test {

LoadLog::LoadLog(WebKitWebView* view) : view_(view) {
  changed_ = g_signal_connect(view, "load-changed", G_CALLBACK(changed), this);
  // The window's own handler ends the signal's emission; a hook runs before it.
  failed_signal_ = g_signal_lookup("load-failed", WEBKIT_TYPE_WEB_VIEW);
  // An emission hook fires for every web view in the process, not just this one, so failed()
  // compares the instance with view_.
  failed_hook_ = g_signal_add_emission_hook(failed_signal_, 0, failed, this, nullptr);
}

// Both registrations hold a raw pointer to this object, and the view must still be alive here for
// its handler to be disconnected.
LoadLog::~LoadLog() {
  g_signal_handler_disconnect(view_, changed_);
  g_signal_remove_emission_hook(failed_signal_, failed_hook_);
}

// The pointer leads into loads_, so the next started load or a clear() may invalidate it. A load
// without an address yet matches only an empty prefix.
const LoadLog::Load* LoadLog::find(std::string_view prefix, bool finished) const {
  for (const Load& load : loads_) {
    if (load.uri.rfind(prefix, 0) == 0 && (load.finished || !finished)) return &load;
  }
  return nullptr;
}

std::size_t LoadLog::count(std::string_view prefix) const {
  return static_cast<std::size_t>(
      std::count_if(loads_.begin(), loads_.end(), [&](const Load& load) { return load.uri.rfind(prefix, 0) == 0; }));
}

std::string LoadLog::describe() const {
  std::string text = "loads since the clear:";
  for (const Load& load : loads_) {
    text += "\n  " + (load.uri.empty() ? std::string("(not committed)") : load.uri);
    if (load.finished) text += " finished";
    if (load.failed) text += " failed: " + load.error;
  }
  return text;
}

void LoadLog::changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto& loads = static_cast<LoadLog*>(data)->loads_;
  if (event == WEBKIT_LOAD_STARTED) {
    Load load;
    load.started = g_get_monotonic_time();
    loads.push_back(std::move(load));
  }
  if (loads.empty()) return;
  if (event == WEBKIT_LOAD_COMMITTED) loads.back().uri = webkit_web_view_get_uri(view);
  // WebKit also reports a failed load as finished, after the failure, so the flag set in failed()
  // decides.
  if (event == WEBKIT_LOAD_FINISHED) loads.back().finished = !loads.back().failed;
}

gboolean LoadLog::failed(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
  auto& log = *static_cast<LoadLog*>(data);
  if (count < 3 || g_value_get_object(&values[0]) != log.view_ || log.loads_.empty()) return TRUE;
  Load& load = log.loads_.back();
  load.failed = true;
  load.failed_at = g_get_monotonic_time();
  // A load that failed before its commit has no address yet; the signal's third value names it.
  if (load.uri.empty()) load.uri = g_value_get_string(&values[2]);
  if (count >= 4) {
    if (const auto* error = static_cast<const GError*>(g_value_get_boxed(&values[3]))) {
      load.error = std::string(g_quark_to_string(error->domain)) + " " + std::to_string(error->code) + " " + error->message;
    }
  }
  return TRUE;  // stays installed
}

double seconds_between(gint64 start, gint64 end) { return static_cast<double>(end - start) / 1e6; }

bool no_offline_page_comes(const LoadLog& log) {
  const zeltir::Wachzeiten& wache = window_test::watch_times().wache;
  window_test::spin_until(window_test::watches_settled, wache.grenze_unerreichbar + std::chrono::seconds(1));
  window_test::spin_for(2 * wache.pruefabstand);
  return log.find(kOfflinePage) == nullptr;
}

}  // namespace app_test
