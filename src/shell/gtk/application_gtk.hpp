// The running application on GTK: a GtkApplication with the identifier as its
// id (one instance per user session), its windows by label, and the
// facilities. Built by ApplicationBuilder::build (build_gtk.cpp).
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/builder.hpp"
#include "shell/gtk/desktop_style_gtk.hpp"
#include "shell/gtk/document_filter_gtk.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/network.hpp"
#include "shell/gtk/page_zoom.hpp"
#include "shell/gtk/post.hpp"
#include "shell/gtk/shell_handle.hpp"
#include "shell/gtk/signal_connection.hpp"
#include "shell/gtk/web_view_window.hpp"
#include "shell/gtk/window_state_gtk.hpp"

namespace shell::gtk {

// Owns the application's parts; hooks and threads reach it through its
// ShellHandle, which does not own it.
class GtkShell final {
 public:
  // GTK must be initialised. `window_state` may be null (nothing remembered),
  // and so may `zoom_file` (the zoom is kept for the run only).
  // `launch_token`: the launcher's activation token, if it gave one.
  GtkShell(ApplicationBuilder::Parts parts, Config config, MenuBar bar, std::unique_ptr<GtkWindowState> window_state,
           std::optional<std::filesystem::path> zoom_file, const std::optional<std::string>& launch_token);
  // Ends what end() has not (the web context last).
  ~GtkShell();
  GtkShell(const GtkShell&) = delete;
  GtkShell& operator=(const GtkShell&) = delete;

  // The main thread's calls of Application (see there), through the handle.
  void on_network_change(std::function<void()> hook);
  WebViewWindow* window(std::string_view label);
  Status create_window(WindowSpec spec);
  void show_message(MessageSpec spec, std::function<void(MessageAnswer)> on_answer);
  OpenOutcome open_address(const url::Url& address);
  std::optional<std::filesystem::path> downloads_folder();
  void quit();

  // Runs the loop until the application ends. The first instance calls the
  // set-up hooks once it is ready; a second instance only has the first one
  // present its window. Then the end runs (end()). Returns the loop's
  // status. Called once.
  int run_loop();

 private:
  static void activated(GApplication* app, gpointer self);
  void set_up_and_run();
  // The end, in its one order: nothing reaches the shell through its handle
  // and the poster's queued work is destroyed, unrun (so every thread waiting
  // for an answer has it at once); the window state and the zoom are saved
  // (first instance only); the pages end; downloads are drained; the windows
  // end. The destructor then ends the web context.
  void end(bool first_instance);
  // Hands the reason to the fatal hook, then aborts.
  [[noreturn]] void fail(const Error& error);
  void window_destroyed(GtkWidget* widget);
  void menu_item(GtkWebViewWindow& window, StandardItem item);

  struct OpenWindow {
    std::unique_ptr<GtkWebViewWindow> window;
    SignalConnection destroyed;  // ours, ended before the window
  };

  ApplicationBuilder::Parts parts_;
  Config config_;
  MenuBar bar_;
  std::unique_ptr<GtkWindowState> window_state_;
  GObjectPtr<GtkApplication> app_;
  GObjectPtr<WebKitWebContext> context_;
  DocumentFilter document_filter_;  // added to every window's view
  GObjectPtr<GdkPixbuf> icon_;
  Downloads downloads_;  // ended before the context
  PageZoom zoom_;
  std::unique_ptr<DesktopStyle> style_;  // followed by the first instance
  std::shared_ptr<MainLoopPoster> poster_ = std::make_shared<MainLoopPoster>();
  std::shared_ptr<ShellHandle> handle_;
  NetworkChanges network_changes_;
  std::map<std::string, OpenWindow, std::less<>> windows_;
  // Windows that closed, freed after the event that closed them.
  std::vector<std::unique_ptr<GtkWebViewWindow>> closed_;
  MainLoopSource free_closed_;
  bool set_up_ = false;
  bool ended_ = false;
  // The application's signals, ended first.
  SignalConnection activated_;
  SignalConnection ending_session_;
};

class GtkBuiltApplication final : public BuiltApplication {
 public:
  explicit GtkBuiltApplication(std::unique_ptr<GtkShell> shell) : shell_(std::move(shell)) {}
  int run() override;

 private:
  std::unique_ptr<GtkShell> shell_;
};

}  // namespace shell::gtk
