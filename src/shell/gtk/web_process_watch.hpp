// The web process behind a window's view: a page that crashed, ran out of
// memory, or stopped responding. A page that does not respond for a while
// gets the question whether to wait or to end it; a load the page does not
// take up within a moment ends the process and is asked for again; at the
// application's end the process is ended, so that none of ours runs on.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

#include "shell/window.hpp"
#include "shell/window_texts.hpp"

namespace shell::gtk {

// What a load of the watch asks the engine for.
enum class Loading { Address, Reload, ReloadPastCache };

class WebProcessWatch {
 public:
  // `on_end` hears of every end the watch did not cause for a reload or the
  // application's end.
  WebProcessWatch(WebKitWebView* view, UnresponsivePageTexts texts, std::function<void(PageEnd)> on_end);
  // Disconnects, stops the timers and closes the question first.
  ~WebProcessWatch();
  WebProcessWatch(const WebProcessWatch&) = delete;
  WebProcessWatch& operator=(const WebProcessWatch&) = delete;

  // Loads `uri` (a reload of the shown page, past the cache or not, when it
  // is that page's and the process still runs), ending the process first
  // when the page does not take the load up within a moment.
  void load(const std::string& uri, Loading how);
  // The page answered: a policy question or a script dialog came from it.
  void page_answered();
  // For the application's end: ends the process without telling anyone.
  void end_for_quit();
  // The page holds more memory than it may: ends the process, which then
  // explains itself with the memory limit as its reason.
  void end_for_memory();

 private:
  enum class Ending { None, ForLoad, ByUser, ForQuit, ForMemory };

  static void terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void responsiveness_changed(WebKitWebView* view, GParamSpec*, gpointer self);
  static gboolean load_not_taken_up(gpointer self);
  static gboolean still_unresponsive(gpointer self);
  static void question_answered(GtkDialog* dialog, gint response, gpointer self);
  void end_process(Ending why);
  void ask_after(guint ms);
  // Hears nothing more of the view: no signal, no timer, no question.
  void detach();
  void close_question();
  void stop(guint& timer);

  WebKitWebView* view_;  // one reference of ours
  UnresponsivePageTexts texts_;
  std::function<void(PageEnd)> on_end_;
  Ending ending_ = Ending::None;
  bool gone_ = false;                   // the process has ended and no load has started a new one
  std::optional<std::string> pending_;  // the load that waits for the page to take it up
  guint load_timer_ = 0;
  guint ask_timer_ = 0;
  GtkWidget* question_ = nullptr;
};

}  // namespace shell::gtk
