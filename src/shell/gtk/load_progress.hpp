// The loading indicator: a thin bar over the web view's top edge while a
// main-frame load takes longer than a moment, filled to the web view's own
// estimate, gone when the load ends. It lies in an overlay above the view, so
// showing it never changes the size of the content.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/signal_connection.hpp"

namespace shell::gtk {

class LoadProgress {
 public:
  // Lays the bar over `view` in `overlay`, the view's parent; `name` is the
  // bar's for a screen reader.
  LoadProgress(WebKitWebView* view, GtkOverlay* overlay, const std::string& name);
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;

 private:
  static void loading_changed(WebKitWebView* view, GParamSpec*, gpointer self);
  static void progress_changed(WebKitWebView* view, GParamSpec*, gpointer self);

  GObjectPtr<GtkWidget> bar_;  // ours too, so the timer may show it after the window's destroy
  MainLoopSource moment_;       // until the bar shows, while a load runs
  std::vector<SignalConnection> heard_;  // on the view; last, so they go first
};

}  // namespace shell::gtk
