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
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/network.hpp"
#include "shell/gtk/page_zoom.hpp"
#include "shell/gtk/post.hpp"
#include "shell/gtk/web_view_window.hpp"
#include "shell/gtk/window_state_gtk.hpp"

namespace shell::gtk {

class GtkShell final : public Application, public std::enable_shared_from_this<GtkShell> {
 public:
  // GTK must be initialised. `window_state` may be null (nothing remembered),
  // and so may `zoom_file` (the zoom is kept for the run only).
  // `launch_token`: the launcher's activation token, if it gave one.
  GtkShell(ApplicationBuilder::Parts parts, Config config, MenuBar bar, std::unique_ptr<GtkWindowState> window_state,
           std::optional<std::filesystem::path> zoom_file, const std::optional<std::string>& launch_token);
  ~GtkShell() override;
  GtkShell(const GtkShell&) = delete;
  GtkShell& operator=(const GtkShell&) = delete;

  bool post(std::function<void()> work) override;
  std::vector<Hop> first_hops(const url::Url& address, std::chrono::milliseconds limit) override;
  void on_network_change(std::function<void()> hook) override;
  WebViewWindow* window(std::string_view label) override;
  Status create_window(WindowSpec spec) override;
  void show_message(MessageSpec spec, std::function<void(MessageAnswer)> on_answer) override;
  OpenOutcome open_address(const url::Url& address) override;
  OpenOutcome reveal(const std::filesystem::path& file) override;
  std::optional<std::filesystem::path> downloads_folder() override;
  void quit() override;

  // Runs the loop until the application ends. The first instance calls the
  // set-up hook once it is ready, then the running hook if there is one
  // (which spins the loop itself) and ends the loop with its result. A second
  // instance only has the first one present its window. Afterwards the
  // window state is saved (first instance only). Returns the running hook's
  // result, else 0.
  int run_loop();

 private:
  static void activated(GApplication* app, gpointer self);
  void set_up_and_run();
  // Hands the reason to the fatal hook, then aborts.
  [[noreturn]] void fail(const Error& error);
  void window_destroyed(GtkWidget* widget);
  void menu_item(GtkWebViewWindow& window, StandardItem item);

  ApplicationBuilder::Parts parts_;
  Config config_;
  MenuBar bar_;
  std::unique_ptr<GtkWindowState> window_state_;
  GObjectPtr<GtkApplication> app_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<GdkPixbuf> icon_;
  Downloads downloads_;  // ended before the context
  PageZoom zoom_;
  std::unique_ptr<DesktopStyle> style_;  // followed by the first instance
  MainLoopPoster poster_;
  FirstHopLookup first_hop_lookup_;
  NetworkChanges network_changes_;
  std::map<std::string, std::unique_ptr<GtkWebViewWindow>, std::less<>> windows_;
  int running_result_ = 0;
  bool set_up_ = false;
};

class GtkBuiltApplication final : public BuiltApplication {
 public:
  explicit GtkBuiltApplication(std::shared_ptr<GtkShell> shell) : shell_(std::move(shell)) {}
  [[noreturn]] void run() override;

 private:
  std::shared_ptr<GtkShell> shell_;
};

}  // namespace shell::gtk
