#include "shell/gtk/application_gtk.hpp"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/download_target.hpp"
#include "shell/gtk/dialogs.hpp"
#include "shell/gtk/document_filter_gtk.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/launched_application.hpp"
#include "shell/gtk/opener.hpp"
#include "shell/gtk/quit.hpp"
#include "shell/gtk/standard_items.hpp"
#include "shell/gtk/web_context.hpp"
#include "shell/gtk/window_icon.hpp"
#include "shell/paths.hpp"

namespace shell::gtk {
namespace {

// The label the bar gives the standard item; empty when it has none.
std::string label_in(const MenuBar& bar, StandardItem item) {
  for (const MenuEntry& menu : bar.menus) {
    for (const MenuEntry& entry : menu.children) {
      if (entry.kind == MenuEntry::Kind::Standard && entry.standard == item) return entry.label;
    }
  }
  return "";
}

GdkPixbuf* make_icon() {
  const RgbaIcon icon = window_icon();
  return gdk_pixbuf_new_from_data(icon.pixels, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4,
                                  nullptr, nullptr);
}

// Becomes the first instance, or finds it; without a usable session bus the
// application runs as an instance of its own.
Status register_instance(GApplication* app) {
  if (g_application_register(app, nullptr, nullptr)) return Status::success();
  g_application_set_flags(app, GApplicationFlags(g_application_get_flags(app) | G_APPLICATION_NON_UNIQUE));
  ErrorOut error;
  if (g_application_register(app, nullptr, error.out())) return Status::success();
  return Error{.message = std::string("the application cannot be registered: ") + error.message(),
               .kind = ErrorKind::NotRegistered};
}

// A session's end (SIGHUP, SIGTERM) or Ctrl+C in a terminal (SIGINT) quits
// as the menu's quit does, on the main loop, whatever dialog is open: the
// placement is saved and the process ends with status 0. Once the end has
// begun the signals are ignored until the process is gone: the sources stay
// attached to the default context with a callback that does nothing, since
// removing them would give the signals back their default action, which
// ends the process.
class QuitOnSignals {
 public:
  explicit QuitOnSignals(GApplication* app) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
      SignalSource source(g_unix_signal_source_new(signal));
      g_source_set_callback(source.get(), quit, app, nullptr);
      g_source_attach(source.get(), nullptr);
      sources_.push_back(std::move(source));
    }
  }
  ~QuitOnSignals() {
    for (const SignalSource& source : sources_) g_source_set_callback(source.get(), ignore, nullptr, nullptr);
  }
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

 private:
  struct SourceUnref {
    void operator()(GSource* source) const { g_source_unref(source); }
  };
  // Ours until the end begins; the context keeps the source after that.
  using SignalSource = std::unique_ptr<GSource, SourceUnref>;

  static gboolean quit(gpointer app) {
    quit_through_dialogs(G_APPLICATION(app));
    return G_SOURCE_CONTINUE;
  }
  static gboolean ignore(gpointer) { return G_SOURCE_CONTINUE; }
  std::vector<SignalSource> sources_;
};

}  // namespace

GtkShell::GtkShell(ApplicationBuilder::Parts parts, Config config, MenuBar bar,
                   std::unique_ptr<GtkWindowState> window_state, std::optional<std::filesystem::path> zoom_file,
                   const std::optional<std::string>& launch_token)
    : parts_(std::move(parts)),
      config_(std::move(config)),
      bar_(std::move(bar)),
      window_state_(std::move(window_state)),
      app_(new_launched_application(config_.identity.identifier, launch_token)),
      context_(make_web_context(config_)),
      document_filter_(compile_document_filter(config_)),
      icon_(make_icon()),
      downloads_(context_.get()),
      zoom_(std::move(zoom_file)),
      handle_(std::make_shared<ShellHandle>(*this, poster_, parts_.system_opener)) {
  gtk_window_set_default_icon(icon_.get());
  activated_ = SignalConnection(app_.get(), "activate", G_CALLBACK(activated), this);
  // The session manager asks before a logout ends the session (and quits us
  // at its end): the placement is written when asked.
  g_object_set(app_.get(), "register-session", TRUE, nullptr);
  ending_session_ = SignalConnection(app_.get(), "query-end", G_CALLBACK(+[](GtkShell* self) {
                                       if (self->window_state_) self->window_state_->save();
                                     }),
                                     this, G_CONNECT_SWAPPED);
}

GtkShell::~GtkShell() { end(false); }

int GtkShell::run_loop() {
  if (Status registered = register_instance(G_APPLICATION(app_.get())); !registered) fail(registered.error());
  const bool first_instance = !g_application_get_is_remote(G_APPLICATION(app_.get()));
  int status = 0;
  {
    const QuitOnSignals signals(G_APPLICATION(app_.get()));
    status = g_application_run(G_APPLICATION(app_.get()), 0, nullptr);
  }
  end(first_instance);
  return status;
}

void GtkShell::end(bool first_instance) {
  if (ended_) return;
  ended_ = true;
  handle_->end();
  poster_->close();
  if (first_instance && window_state_) window_state_->save();
  if (first_instance) zoom_.save();
  // A page that spins would otherwise run on after us: its process does not
  // read that its application has gone. Ended before the downloads are
  // drained, as a page could start new ones while they are.
  for (auto& [label, open] : windows_) open.window->end_page();
  downloads_.end();
  for (auto& [label, open] : windows_) {
    // Ours go first, while every widget they are connected to is alive, and
    // no callback of theirs comes during the destruction.
    const GObjectPtr<GtkWidget> widget(GTK_WIDGET(g_object_ref(open.window->gtk_window())));
    open.destroyed.disconnect();
    open.window.reset();
    gtk_widget_destroy(widget.get());
  }
  windows_.clear();
  free_closed_.stop();
  closed_.clear();
}

void GtkShell::activated(GApplication*, gpointer self) {
  auto& shell = *static_cast<GtkShell*>(self);
  if (!shell.set_up_) return shell.set_up_and_run();
  // Another start of the application: show what is already there.
  if (GtkWindow* window = gtk_application_get_active_window(shell.app_.get())) gtk_window_present(window);
}

void GtkShell::set_up_and_run() {
  set_up_ = true;
  style_ = std::make_unique<DesktopStyle>();
  // Without the filter nothing that leaves the window could reach the system
  // opener: every link out would be dropped without a word.
  if (!config_.document_origins.empty() && !document_filter_) {
    fail(Error{.message = "the window's document filter cannot be kept in the cache, runtime or temporary folder",
               .kind = ErrorKind::NoDocumentFilterPlace});
  }
  // Only the first instance gets here, but without a session bus others may
  // run: remove_left_behind spares the private folders of running downloads.
  if (auto folder = downloads_folder()) DownloadTarget::remove_left_behind(*folder);
  for (const SetupHook& hook : parts_.on_setup) {
    if (Status status = hook(handle_); !status) fail(status.error());
  }
}

void GtkShell::on_network_change(std::function<void()> hook) { network_changes_.set_hook(std::move(hook)); }

WebViewWindow* GtkShell::window(std::string_view label) {
  auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.window.get();
}

Status GtkShell::create_window(WindowSpec spec) {
  if (spec.label.empty()) return Error{"a window needs a label"};
  if (windows_.count(spec.label) != 0) return Error{"there is already a window \"" + spec.label + "\""};
  const std::string label = spec.label;
  MenuHandlers menu{[this](GtkWebViewWindow& w, StandardItem item) { menu_item(w, item); },
                    [this](const std::string& id) {
                      if (parts_.on_menu_event) parts_.on_menu_event(*handle_, MenuEvent{id});
                    }};
  auto created = std::make_unique<GtkWebViewWindow>(app_.get(), context_.get(), document_filter_.get(),
                                                    std::move(spec), bar_, menu);
  GtkWebViewWindow& window = *created;
  OpenWindow& open = windows_.emplace(label, OpenWindow{std::move(created), {}}).first->second;
  zoom_.attach(window.web_view());
  open.destroyed = SignalConnection(window.gtk_window(), "destroy",
                                    G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                                      static_cast<GtkShell*>(self)->window_destroyed(widget);
                                    }),
                                    this);
  // The engine's start (a sandboxed web process) takes longest, so it comes
  // first: the placement is restored while it runs.
  Status first = window.load_first_address();
  // Restores the placement and shows the window; with nowhere to remember
  // (no home folder), the window manager places it.
  if (window_state_) {
    window_state_->attach(window.gtk_window(), label, window.web_view());
  } else {
    gtk_window_present(window.gtk_window());
  }
  return first;
}

void GtkShell::fail(const Error& error) {
  if (parts_.on_fatal) {
    parts_.on_fatal(error);
  } else {
    std::fprintf(stderr, "%s\n", error.message.c_str());
  }
  std::abort();
}

void GtkShell::window_destroyed(GtkWidget* widget) {
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (GTK_WIDGET(it->second.window->gtk_window()) != widget) continue;
    // Gone for look-ups at once, freed after the current event: a hook of
    // this window may be what closed it.
    closed_.push_back(std::move(it->second.window));
    windows_.erase(it);
    free_closed_.start_idle([this] {
      closed_.clear();
      return false;
    });
    return;
  }
}

void GtkShell::menu_item(GtkWebViewWindow& window, StandardItem item) {
  perform_standard_item(item, window,
                        {G_APPLICATION(app_.get()),
                         AboutDetails{&config_.identity, icon_.get(), label_in(bar_, StandardItem::About)}, &zoom_});
}

void GtkShell::show_message(MessageSpec spec, std::function<void(MessageAnswer)> on_answer) {
  // The poster closes before the shell ends, destroying this unrun.
  poster_->post([this, spec = std::move(spec), on_answer = std::move(on_answer)]() mutable {
    auto* parent = spec.parent_label ? static_cast<GtkWebViewWindow*>(window(*spec.parent_label)) : nullptr;
    present_message(app_.get(), parent ? parent->gtk_window() : nullptr, spec, std::move(on_answer));
  });
}

OpenOutcome GtkShell::open_address(const url::Url& address) {
  if (!parts_.system_opener) return OpenOutcome::Failed;
  return open_with_default_handler(address.href());
}

std::optional<std::filesystem::path> GtkShell::downloads_folder() {
  // GLib reads the desktop's choice from xdg-user-dirs.
  return shell::downloads_folder(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD));
}

void GtkShell::quit() { quit_through_dialogs(G_APPLICATION(app_.get())); }

int GtkBuiltApplication::run() {
  const int status = shell_->run_loop();
  shell_.reset();
  return status;
}

}  // namespace shell::gtk
