// The zoom level of a view: shown for a moment over the view when it changes
// ("110 %"), in an overlay that lets every event through, and kept in the
// label of the menu item that resets the zoom.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell/window_texts.hpp"

namespace shell::gtk {

class ZoomIndicator {
 public:
  // `texts` give the level's text and the label of `reset_item`, the menu
  // item that resets the zoom (may be null); without them nothing shows.
  ZoomIndicator(WebKitWebView* view, GtkOverlay* overlay, GtkWidget* reset_item, const ViewTexts& texts);
  // Disconnects from the view and stops the pending timer first.
  ~ZoomIndicator();
  ZoomIndicator(const ZoomIndicator&) = delete;
  ZoomIndicator& operator=(const ZoomIndicator&) = delete;

 private:
  static void zoom_changed(WebKitWebView* view, GParamSpec*, gpointer self);
  static gboolean moment_passed(gpointer self);
  void label_item(int percent);

  WebKitWebView* view_;  // one reference of ours each, so the timer and
  GtkWidget* shown_;     // the disconnect stay valid after the window's destroy
  GtkWidget* item_;
  std::function<std::string(int percent)> level_, item_label_;
  guint moment_ = 0;  // the timer until the level hides, while one runs
};

}  // namespace shell::gtk
