#include "shell/gtk/window_state_gtk.hpp"

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/monitor_geometry.hpp"
#include "shell/gtk/screen_fit.hpp"
#include "shell/gtk/signal_connection.hpp"
#include "shell/log.hpp"
#include "shell/physical_pixels.hpp"
#include "shell/window_watch.hpp"

namespace shell::gtk {
namespace {

Error not_realized() { return Error{"the window has no native window"}; }

class GdkMonitors final : public MonitorList {
 public:
  explicit GdkMonitors(GdkDisplay* display) : display_(display) {}
  std::vector<Monitor> monitors() const override {
    std::vector<Monitor> list;
    const int count = gdk_display_get_n_monitors(display_);
    for (int i = 0; i < count; ++i) {
      GdkMonitor* monitor = gdk_display_get_monitor(display_, i);
      if (monitor == nullptr) continue;
      const GdkRectangle area = logical_geometry(monitor);
      const int scale = gdk_monitor_get_scale_factor(monitor);
      list.push_back({{physical(area.x, scale), physical(area.y, scale)},
                      {physical_length(area.width, scale), physical_length(area.height, scale)}});
    }
    return list;
  }

 private:
  GdkDisplay* display_;
};

}  // namespace

// One watched window. The GtkWindow pointer is dropped when the window is
// destroyed, so that a save after that leaves the window's entry as it is.
class GtkWindowState::Attached final : public PlacedWindow {
 public:
  Attached(GtkWindow* window, std::string label, WindowStateStore& store, std::function<void()> changed)
      : window_(window), label_(label), store_(store), watch_(std::move(label), store, *this),
        changed_(std::move(changed)) {}
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

  void watch() {
    connect("configure-event", G_CALLBACK(on_configure));
    connect("map-event", G_CALLBACK(on_map));
    connect("window-state-event", G_CALLBACK(on_state));
    connect("delete-event", G_CALLBACK(on_delete));
    connect("destroy", G_CALLBACK(on_destroy));
  }

  bool alive() const { return window_ != nullptr; }

  // Whether the last look saw the window as it is now, and none is due.
  bool seen_as_it_is() const {
    if (quiet_.running()) return false;
    if (window_ == nullptr) return true;
    const auto frame = outer_position();
    return frame && watch_.last_look_saw(frame.value(), content_size());
  }

  // The page's own full screen (requestFullscreen) goes to the store, which
  // keeps it out of the entry; the engine's default handler still carries it out.
  void follow_page(WebKitWebView* view) {
    page_.reset(WEBKIT_WEB_VIEW(g_object_ref(view)));
    const auto taken = +[](WebKitWebView*, gpointer data) -> gboolean {
      auto* self = static_cast<Attached*>(data);
      self->store_.page_fullscreen(self->label_, *self, true);
      return FALSE;
    };
    const auto given_back = +[](WebKitWebView*, gpointer data) -> gboolean {
      auto* self = static_cast<Attached*>(data);
      self->store_.page_fullscreen(self->label_, *self, false);
      return FALSE;
    };
    page_taken_ = SignalConnection(page_.get(), "enter-fullscreen", G_CALLBACK(taken), this);
    page_given_back_ = SignalConnection(page_.get(), "leave-fullscreen", G_CALLBACK(given_back), this);
  }

  Result<PhysicalPoint> outer_position() const override {
    const auto frame = frame_extents();
    if (!frame) return not_realized();
    return PhysicalPoint{physical(frame->x, scale()), physical(frame->y, scale())};
  }
  // The frame as the store measures it: the content's width, and its height
  // plus the title bar. The window manager's side and bottom borders are left
  // out, so that the size the store records is the one gtk_window_resize
  // takes back; with them, the window would grow by its borders every start.
  Result<PhysicalSize> outer_size() const override {
    const auto frame = frame_extents();
    const auto content = inner_position();
    if (!frame || !content) return not_realized();
    int width = 0, height = 0;
    gtk_window_get_size(window_, &width, &height);
    const std::int64_t title_bar =
        std::max<std::int64_t>(0, std::int64_t{content.value().y} - physical(frame->y, scale()));
    return PhysicalSize{physical_length(width, scale()),
                        static_cast<std::uint32_t>(std::min<std::int64_t>(
                            physical_length(height, scale()) + title_bar, UINT32_MAX))};
  }
  Result<PhysicalPoint> inner_position() const override {
    GdkWindow* native = gdk();
    if (native == nullptr) return not_realized();
    int x = 0, y = 0;
    gdk_window_get_origin(native, &x, &y);
    return PhysicalPoint{physical(x, scale()), physical(y, scale())};
  }
  Result<bool> maximized() const override { return has_state(GDK_WINDOW_STATE_MAXIMIZED); }
  Result<bool> minimized() const override { return has_state(GDK_WINDOW_STATE_ICONIFIED); }
  Result<bool> fullscreen() const override { return has_state(GDK_WINDOW_STATE_FULLSCREEN); }
  Result<bool> visible() const override {
    if (window_ == nullptr) return not_realized();
    return gtk_widget_get_visible(GTK_WIDGET(window_)) != FALSE;
  }
  Result<bool> decorated() const override {
    if (window_ == nullptr) return not_realized();
    return gtk_window_get_decorated(window_) != FALSE;
  }
  // A Wayland client is told neither where its window is nor whether it moved.
  bool reports_position() const override {
    return window_ == nullptr || !GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window_)));
  }
  Result<bool> resizable() const override {
    if (window_ == nullptr) return not_realized();
    return gtk_window_get_resizable(window_) != FALSE;
  }

  Status set_decorations(bool on) override {
    return act([&] { gtk_window_set_decorated(window_, on); });
  }
  // gtk_window_move places the frame's top left corner (north-west gravity).
  Status set_position(PhysicalPoint p) override {
    return act([&] { gtk_window_move(window_, logical(p.x, scale()), logical(p.y, scale())); });
  }
  Status set_content_size(PhysicalSize s) override {
    // The default size too: a window shown at a default size other than
    // the one it was resized to leaves maximized or full screen larger on
    // some compositors.
    return act([&] {
      const int width = logical_length(s.width, scale()), height = logical_length(s.height, scale());
      gtk_window_set_default_size(window_, width, height);
      gtk_window_resize(window_, width, height);
    });
  }
  Status maximize() override {
    return act([&] {
      gtk_window_maximize(window_);
      watch_.restore_maximized();
    });
  }
  // Full screen itself comes when the watch asks for it.
  Status set_fullscreen(bool on) override {
    return act([&] {
      if (!on) gtk_window_unfullscreen(window_);
      watch_.restore_sets_fullscreen(on);
    });
  }
  Status show() override {
    return act([&] { gtk_widget_show_all(GTK_WIDGET(window_)); });
  }
  Status focus() override {
    return act([&] { gtk_window_present(window_); });
  }

 private:
  void connect(const char* signal, GCallback callback) {
    window_signals_.emplace_back(window_, signal, callback, this);
  }

  // The native window is made on the first read, or when the window is
  // shown: never before a restore's size is in place, since GDK keeps the
  // size it made the window with as the one to go back to from maximized or
  // full screen on Wayland.
  GdkWindow* gdk() const {
    if (window_ == nullptr) return nullptr;
    gtk_widget_realize(GTK_WIDGET(window_));
    return gtk_widget_get_window(GTK_WIDGET(window_));
  }
  int scale() const { return std::max(1, gtk_widget_get_scale_factor(GTK_WIDGET(window_))); }

  std::optional<GdkRectangle> frame_extents() const {
    GdkWindow* native = gdk();
    if (native == nullptr) return std::nullopt;
    GdkRectangle frame;
    gdk_window_get_frame_extents(native, &frame);
    return frame;
  }

  Size content_size() const {
    int width = 0, height = 0;
    gtk_window_get_size(window_, &width, &height);
    return {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  }

  Result<bool> has_state(GdkWindowState flag) const {
    GdkWindow* native = gdk();
    if (native == nullptr) return not_realized();
    return (gdk_window_get_state(native) & flag) != 0;
  }

  template <class F>
  Status act(F&& request) {
    if (window_ == nullptr) return Error{"the window is gone"};
    request();
    return Status::success();
  }

  void carry_out(const WatchAnswer& answer) {
    if (answer.fullscreen) gtk_window_fullscreen(window_);
    if (answer.resize) {
      gtk_window_resize(window_, static_cast<int>(answer.resize->width), static_cast<int>(answer.resize->height));
    }
    if (answer.save) changed_();
    if (answer.look_when_quiet) {
      quiet_.start_after(kWindowQuietTime, [this] {
        look();
        return false;
      });
    }
  }

  // The room is what an unbounded size fits to.
  void look() {
    const auto frame = outer_position();
    if (!frame) return;
    carry_out(watch_.look({frame.value(), content_size(), fitted_window_size(window_, {UINT32_MAX, UINT32_MAX}),
                           scale()}));
  }

  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    self->carry_out(self->watch_.configured(
        {physical_length(event->width, self->scale()), physical_length(event->height, self->scale())}));
    return FALSE;
  }

  static gboolean on_map(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    self->carry_out(self->watch_.mapped());
    return FALSE;
  }

  static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    constexpr auto kPlaced = static_cast<GdkWindowState>(GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN);
    self->carry_out(self->watch_.state_changed({(event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0,
                                                (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0,
                                                (event->changed_mask & kPlaced) != 0}));
    return FALSE;
  }

  // The close goes ahead: the entry is only refreshed.
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    // A read fails only for a window without its native window: its entry
    // keeps what was recorded, and the close goes ahead all the same.
    (void)self->store_.close_requested(self->label_, *self);
    return FALSE;
  }

  // The window is gone for the store: our handlers, the page and the quiet
  // time end with it.
  static void on_destroy(GtkWidget*, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    self->window_ = nullptr;
    self->window_signals_.clear();
    self->page_taken_.disconnect();
    self->page_given_back_.disconnect();
    self->page_.reset();
    self->quiet_.stop();
  }

  GtkWindow* window_;
  const std::string label_;
  WindowStateStore& store_;
  WindowWatch watch_;
  const std::function<void()> changed_;
  GObjectPtr<WebKitWebView> page_;  // while followed
  MainLoopSource quiet_;
  std::vector<SignalConnection> window_signals_;
  SignalConnection page_taken_;
  SignalConnection page_given_back_;
};

GtkWindowState::GtkWindowState(std::filesystem::path file, unsigned properties)
    : store_(std::move(file), properties) {}

GtkWindowState::~GtkWindowState() = default;

void GtkWindowState::attach(GtkWindow* window, const std::string& label, WebKitWebView* view) {
  auto attached = std::make_unique<Attached>(window, label, store_, [this] { save(); });
  // Reads make the native window when it is missing, so no request can fail here.
  [[maybe_unused]] const Status restored =
      store_.restore(label, *attached, GdkMonitors(gtk_widget_get_display(GTK_WIDGET(window))));
  assert(restored.ok());
  attached->watch();
  if (view != nullptr) attached->follow_page(view);
  windows_.insert_or_assign(label, std::move(attached));
}

bool GtkWindowState::settled_for_testing() const {
  return std::all_of(windows_.begin(), windows_.end(), [](const auto& entry) { return entry.second->seen_as_it_is(); });
}

void GtkWindowState::save() {
  // At exit there is no one to tell but the log: a failed save leaves the
  // file as it was.
  log_failure("the window's placement was not saved", store_.save([this](std::string_view label) -> PlacedWindow* {
    const auto it = windows_.find(label);
    return it != windows_.end() && it->second->alive() ? it->second.get() : nullptr;
  }));
}

}  // namespace shell::gtk
