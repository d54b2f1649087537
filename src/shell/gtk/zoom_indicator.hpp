// The zoom level of a view: shown for a moment over the view when it changes
// ("110 %"), in an overlay that lets every event through, and kept in the
// label of the menu item that resets the zoom.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/signal_connection.hpp"

#include "shell/window_texts.hpp"

namespace shell::gtk {

class ZoomIndicator {
 public:
  // `texts` give the level's text and the label of `reset_item`, the menu
  // item that resets the zoom (may be null); without them nothing shows.
  ZoomIndicator(WebKitWebView* view, GtkOverlay* overlay, GtkWidget* reset_item, const ViewTexts& texts);
  ZoomIndicator(const ZoomIndicator&) = delete;
  ZoomIndicator& operator=(const ZoomIndicator&) = delete;

 private:
  static void zoom_changed(WebKitWebView* view, GParamSpec*, gpointer self);
  void label_item(int percent);

  // Ours too, so the timer may hide the level after the window's destroy.
  GObjectPtr<GtkWidget> shown_;
  GObjectPtr<GtkWidget> item_;
  std::function<std::string(int percent)> level_, item_label_;
  MainLoopSource moment_;  // until the level hides, while it shows
  SignalConnection zoom_changed_;  // on the view; last, so it goes first
};

}  // namespace shell::gtk
