// One window with its menu bar and one web view, and the signals through
// which the web view asks the window's hooks.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/gtk/download_indicator.hpp"
#include "shell/gtk/find_bar.hpp"
#include "shell/gtk/fullscreen_menu_bar.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/history.hpp"
#include "shell/gtk/link_bubble.hpp"
#include "shell/gtk/load_progress.hpp"
#include "shell/gtk/memory_watch_gtk.hpp"
#include "shell/gtk/print.hpp"
#include "shell/gtk/signal_connection.hpp"
#include "shell/gtk/zoom_indicator.hpp"
#include "shell/gtk/web_process_watch.hpp"
#include "shell/leaving_navigations.hpp"
#include "shell/main_frame_loads.hpp"
#include "shell/menu.hpp"
#include "shell/page_dialogs.hpp"
#include "shell/window.hpp"

namespace shell::gtk {

class GtkWebViewWindow;

// What the window's menu items do.
struct MenuHandlers {
  std::function<void(GtkWebViewWindow&, StandardItem)> standard;
  std::function<void(const std::string& id)> own;
};

class GtkWebViewWindow final : public WebViewWindow {
 public:
  // Builds the window, its menu bar and its web view on `context`, with the
  // document filter where there is one; shows nothing and loads nothing yet.
  GtkWebViewWindow(GtkApplication* app, WebKitWebContext* context, WebKitUserContentFilter* document_filter,
                   WindowSpec spec, const MenuBar& bar, const MenuHandlers& menu);
  ~GtkWebViewWindow() override;
  GtkWebViewWindow(const GtkWebViewWindow&) = delete;
  GtkWebViewWindow& operator=(const GtkWebViewWindow&) = delete;

  const std::string& label() const override { return label_; }
  std::optional<url::Url> current_address() const override;
  Status navigate(const url::Url& target) override;
  Status run_script(std::string_view source) override;
  Status reload(ReloadCache cache) override;

  // Steps back or forward through the view's history, as a load the user
  // asks for (history.hpp checks that there is somewhere to go).
  void step_history(HistoryStep step);
  // Requests the first address of the window's description.
  Status load_first_address();
  // For the application's end: ends the view's web process, so that it
  // cannot run on after the application (a page that spins would).
  void end_page() { process_.end_for_quit(); }
  // For window tests that cannot wait the product's times.
  void set_page_times_for_testing(const UnresponsivePageTimes& unresponsive, const RestartTimes& restarts) {
    process_.set_times_for_testing(unresponsive, restarts);
  }

  GtkWindow* gtk_window() const { return GTK_WINDOW(window_.get()); }
  WebKitWebView* web_view() const { return view_.get(); }
  FindBar& find_bar() const { return *find_bar_; }
  const WebViewHooks& hooks() const { return hooks_; }
  // What the page's dialogs have done so far (page_dialog.hpp).
  const std::shared_ptr<PageDialogs>& page_dialogs() const { return page_dialogs_; }
  // Shows `download`, saved as `name`, in the download indicator until it ends.
  void show_download(WebKitDownload* download, std::string name);
  // Cancels the download the indicator names first, the oldest, if one runs.
  void cancel_download() { downloads_.cancel_named(); }
  // The user's print of the page.
  void print_page() { print_.print_page(); }

  // The window that holds `view`, or nullptr.
  static GtkWebViewWindow* of(WebKitWebView* view);

 private:
  static void load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean load_failed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error,
                              gpointer self);
  void report(const std::optional<PageLoadReport>& report);
  // The button of the explanation of an ended page.
  void load_again();

  std::string label_;
  url::Url first_address_;
  WebViewHooks hooks_;
  GObjectPtr<GtkWidget> window_;
  GObjectPtr<WebKitWebView> view_;
  GtkOverlay* overlay_;  // the view with what lies over it; owned by the window
  std::unique_ptr<FindBar> find_bar_;
  std::unique_ptr<FullscreenMenuBar> fullscreen_bar_;  // where the window has a menu bar
  std::unique_ptr<HistoryFollower> history_;
  LoadProgress progress_;
  LinkBubble link_bubble_;
  std::unique_ptr<ZoomIndicator> zoom_indicator_;
  DownloadIndicator downloads_;
  WebProcessWatch process_;
  MemoryWatch memory_;
  PagePrint print_;
  MainFrameLoads loads_;
  bool filtered_ = false;  // the view has the document filter
  LeavingNavigations leaving_;
  // The window for the page's dialogs, which may close after it.
  std::shared_ptr<GtkWebViewWindow*> alive_ = std::make_shared<GtkWebViewWindow*>(this);
  std::shared_ptr<PageDialogs> page_dialogs_;
  std::vector<SignalConnection> heard_;  // on the view; last, so they go first
};

}  // namespace shell::gtk
