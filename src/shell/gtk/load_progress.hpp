// The loading indicator: a thin bar over the web view's top edge while a
// main-frame load takes longer than a moment, filled to the web view's own
// estimate, gone when the load ends. It lies in an overlay above the view, so
// showing it never changes the size of the content.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace shell::gtk {

class LoadProgress {
 public:
  // Lays the bar over `view` in `overlay`, the view's parent; `name` is the
  // bar's for a screen reader.
  LoadProgress(WebKitWebView* view, GtkOverlay* overlay, const std::string& name);
  // Disconnects from the view and stops the pending timer first.
  ~LoadProgress();
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;

 private:
  static void loading_changed(WebKitWebView* view, GParamSpec*, gpointer self);
  static void progress_changed(WebKitWebView* view, GParamSpec*, gpointer self);
  static gboolean moment_passed(gpointer self);

  WebKitWebView* view_;  // one reference of ours each, so the timer and
  GtkWidget* bar_;       // the disconnect stay valid after the window's destroy
  guint moment_ = 0;  // the timer until the bar shows, while one runs
};

}  // namespace shell::gtk
