// The web process behind a window's view: a page that crashed, ran out of
// memory, or stopped responding. The window explains an end itself, without
// a web process, and a new process starts only for a load asked for, no
// sooner than the back-off after quick ends allows. A page that does not
// respond for a while gets the question whether to wait or to end it, unless
// a dialog of the page waits for the user; a load the page does not take up
// ends the process once the engine calls it unresponsive (or it is busy past
// any page's measure) and is asked for again; at the application's end the
// process is ended, so that none of ours runs on.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/page_end_notice.hpp"
#include "shell/gtk/signal_connection.hpp"
#include "shell/process_restarts.hpp"
#include "shell/unresponsive_page.hpp"
#include "shell/window.hpp"
#include "shell/window_texts.hpp"

namespace shell::gtk {

class WebProcessWatch {
 public:
  // The explanation lies in `overlay`, over the view; its button runs
  // `on_reload`. `on_end` hears of every end the watch did not cause for a
  // reload or the application's end, and answers the reason to explain (it
  // may know more of an end than the engine tells).
  WebProcessWatch(WebKitWebView* view, GtkOverlay* overlay, const WindowTexts& texts,
                  std::function<void()> on_reload, std::function<PageEnd(PageEnd)> on_end);
  // Disconnects, stops the timers and closes the question first.
  ~WebProcessWatch();
  WebProcessWatch(const WebProcessWatch&) = delete;
  WebProcessWatch& operator=(const WebProcessWatch&) = delete;

  // Loads `uri` (a reload of the shown page, past the cache or not, when it
  // is that page's), or steps in the history (`uri` unused), as plan_load
  // says: a page that does not take the load up is ended first; after an
  // end, the load waits for the back-off.
  void load(const std::string& uri, UserLoad how);
  // Hears the page's script dialogs: a question before leaving is the page
  // taking a load up. Called before any other handler of "script-dialog"
  // is connected, since that one ends the signal's emission.
  void follow_script_dialogs();
  // For the application's end: ends the process without telling anyone.
  void end_for_quit();
  // The page holds more memory than it may: ends the process, which then
  // explains itself with the memory limit as its reason.
  void end_for_memory();
  // For window tests that cannot wait the product's times.
  void set_times_for_testing(const UnresponsivePageTimes& unresponsive, const RestartTimes& restarts);

 private:
  using Clock = std::chrono::steady_clock;
  enum class Ending { None, ForLoad, ByUser, ForQuit, ForMemory };
  struct PendingLoad {
    std::string uri;
    Clock::time_point asked;
    bool probed = false;
  };

  static void terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void responsiveness_changed(WebKitWebView* view, GParamSpec*, gpointer self);
  static void question_answered(GtkDialog* dialog, gint response, gpointer self);
  static void probe_answered(GObject* view, GAsyncResult* result, gpointer self);
  static void dialog_closed(GtkWidget* dialog, gpointer self);
  struct WaitingLoad {
    std::string uri;
    UserLoad how;
  };
  ProcessState process_state() const;
  void request(const std::string& uri, UserLoad how, bool watched);
  void start_when_allowed();
  void load_started();
  void load_taken_up();
  void look_at_pending();
  void ask_now();
  void probe();
  void explain(PageEnd why);
  void end_process(Ending why);
  void ask_after(std::chrono::milliseconds wait);
  void wait_for_dialog(GtkWidget* dialog);
  void stop_waiting_for_dialog();
  bool responsive() const;
  // Hears nothing more of the view: no signal, no timer, no question.
  void detach();
  void close_question();

  GObjectPtr<WebKitWebView> view_;
  UnresponsivePageTexts texts_;
  PageEndNotice notice_;
  std::function<PageEnd(PageEnd)> on_end_;
  UnresponsivePageTimes times_;
  RestartBackoff restarts_;
  Ending ending_ = Ending::None;
  bool gone_ = false;                        // the process has ended and no load has started a new one
  std::optional<PendingLoad> pending_;       // the load that waits for the page to take it up
  std::optional<WaitingLoad> waiting_;       // the load that waits for the back-off
  GObjectPtr<GCancellable> probing_;         // the probe's answer is of the pending load
  MainLoopSource load_timer_;
  MainLoopSource start_timer_;
  MainLoopSource ask_timer_;
  // Made and destroyed here, so its handlers go with it.
  GtkWidget* question_ = nullptr;
  std::vector<SignalConnection> waited_dialog_;  // on the page's dialog the question waits for
  std::vector<SignalConnection> heard_;          // on the view; last, so they go first
};

}  // namespace shell::gtk
