// The bubble at the bottom edge of the view that says where the link under
// the pointer, or the link focused with Tab, leads. It lies in an overlay
// above the view and lets every event through, so it never changes the size
// of the content; when the pointer comes near it, it moves to the other
// corner, so it does not cover the page's own controls.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/signal_connection.hpp"

#include "url/url.hpp"

namespace shell::gtk {

class LinkBubble {
 public:
  // `describe` gives the bubble's text for a link; without one the bubble
  // never shows.
  LinkBubble(WebKitWebView* view, GtkOverlay* overlay, std::function<std::string(const url::Url&)> describe);
  // Disconnects from the view and drops a question still open to the page.
  ~LinkBubble();
  LinkBubble(const LinkBubble&) = delete;
  LinkBubble& operator=(const LinkBubble&) = delete;

 private:
  static void target_changed(WebKitWebView* view, WebKitHitTestResult* hit, guint modifiers, gpointer self);
  static gboolean pointer_moved(GtkWidget* view, GdkEventMotion* event, gpointer self);
  static gboolean pointer_left(GtkWidget* view, GdkEventCrossing* event, gpointer self);
  static gboolean key_released(GtkWidget* view, GdkEventKey* event, gpointer self);
  void ask_focus();
  // Drops the questions due and on their way.
  void stop_asking();
  static void focus_answered(GObject* view, GAsyncResult* result, gpointer self);
  // The text of `uri`, if it is an address.
  std::optional<std::string> text_of(const char* uri) const;
  // Shows the hovered link, else the focused one, else nothing.
  void update();

  GObjectPtr<WebKitWebView> view_;  // asked for its focus
  GObjectPtr<GtkWidget> label_;
  std::function<std::string(const url::Url&)> describe_;
  GObjectPtr<GCancellable> asking_;  // the question for the focused link
  std::size_t asks_done_ = 0;        // since the last Tab
  MainLoopSource ask_again_;         // until it is asked again, while one runs
  std::optional<std::string> hovered_, focused_;
  bool hover_hidden_ = false;  // a new page came, and the pointer has not moved since
  std::vector<SignalConnection> heard_;  // on the view; last, so they go first
};

}  // namespace shell::gtk
