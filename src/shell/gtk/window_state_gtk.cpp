#include "shell/gtk/window_state_gtk.hpp"

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "shell/gtk/monitor_geometry.hpp"
#include "shell/gtk/screen_fit.hpp"
#include "shell/log.hpp"

namespace shell::gtk {
namespace {

std::int32_t physical(int logical, int scale) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{logical} * scale, INT32_MIN, INT32_MAX));
}

std::uint32_t physical_length(int logical, int scale) {
  return static_cast<std::uint32_t>(std::max<std::int64_t>(0, std::int64_t{logical} * scale));
}

int logical(std::int32_t physical_value, int scale) { return physical_value / scale; }

// GTK refuses an empty window; its own minimum applies above one pixel.
int logical_length(std::uint32_t physical_value, int scale) {
  return static_cast<int>(std::clamp<std::int64_t>(physical_value / static_cast<std::uint32_t>(scale), 1, INT_MAX));
}

Error not_realized() { return Error{"the window has no native window"}; }

// How long a window must be without configure events before its geometry is read.
constexpr guint kQuietMilliseconds = 100;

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
      : window_(window), label_(std::move(label)), store_(store), changed_(std::move(changed)) {}

  ~Attached() override {
    if (window_ != nullptr) g_signal_handlers_disconnect_by_data(window_, this);
    forget_page();
    if (pending_check_ != 0) g_source_remove(pending_check_);
  }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

  void watch() {
    g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(window_, "map-event", G_CALLBACK(on_map), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(on_state), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  }

  bool alive() const { return window_ != nullptr; }

  // Whether the last look saw the window as it is now, and none is due.
  bool seen_as_it_is() const {
    if (pending_check_ != 0) return false;
    if (window_ == nullptr) return true;
    const auto frame = outer_position();
    int width = 0, height = 0;
    gtk_window_get_size(window_, &width, &height);
    return frame && frame.value() == last_frame_ && width == last_width_ && height == last_height_;
  }

  // The page's own full screen (requestFullscreen) goes to the store, which
  // keeps it out of the entry; the engine's default handler still carries it out.
  void follow_page(WebKitWebView* view) {
    page_ = WEBKIT_WEB_VIEW(g_object_ref(view));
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
    g_signal_connect(page_, "enter-fullscreen", G_CALLBACK(taken), this);
    g_signal_connect(page_, "leave-fullscreen", G_CALLBACK(given_back), this);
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
      restored_maximized_ = true;
    });
  }
  // Full screen is asked for once the window is on the screen at its size
  // (check): sway gives a window that starts full screen back smaller by
  // the frame it draws, every start.
  Status set_fullscreen(bool on) override {
    return act([&] {
      if (!on) gtk_window_unfullscreen(window_);
      restored_fullscreen_ = on;
    });
  }
  Status show() override {
    return act([&] { gtk_widget_show_all(GTK_WIDGET(window_)); });
  }
  Status focus() override {
    return act([&] { gtk_window_present(window_); });
  }

 private:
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

  Result<bool> has_state(GdkWindowState flag) const {
    if (gdk() == nullptr) return not_realized();
    return in_state(flag);
  }
  bool in_state(GdkWindowState flag) const {
    GdkWindow* native = gdk();
    return native != nullptr && (gdk_window_get_state(native) & flag) != 0;
  }

  template <class F>
  Status act(F&& request) {
    if (window_ == nullptr) return Error{"the window is gone"};
    request();
    return Status::success();
  }

  // The window manager answers a request with a burst of configure events,
  // some with passing frame places (on maximizing, openbox drops the borders
  // before it moves the window, and the events come in separate reads). They
  // are looked at together, once the window has been still for a moment: its
  // geometry then is what counts.
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    self->reported_ = {physical_length(event->width, self->scale()), physical_length(event->height, self->scale())};
    self->check_soon();
    return FALSE;
  }

  // The window manager maps the window once it has framed and placed it.
  static gboolean on_map(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    self->mapped_ = true;
    self->check_soon();
    return FALSE;
  }

  // The restored state is noted when it comes, not when the window is next
  // still: the user may leave it sooner than that.
  static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    constexpr auto kPlaced = static_cast<GdkWindowState>(GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN);
    if (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) self->reached_maximized_ = true;
    if (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) self->reached_fullscreen_ = true;
    if ((event->changed_mask & kPlaced) != 0 && (event->new_window_state & kPlaced) == 0) self->return_ = Return::Left;
    self->check_soon();
    return FALSE;
  }

  void check_soon() {
    if (pending_check_ != 0) g_source_remove(pending_check_);
    pending_check_ = g_timeout_add(kQuietMilliseconds, on_quiet, this);
  }

  static gboolean on_quiet(gpointer data) {
    auto* self = static_cast<Attached*>(data);
    self->pending_check_ = 0;
    if (self->window_ != nullptr) self->check();
    return G_SOURCE_REMOVE;
  }

  // The restore's requests are carried out after the restore has returned:
  // the restore settles once the window is mapped in the state it asked for
  // (until then the store takes changes as the restore's own), and the
  // geometry reached then is where moves and resizes are counted from.
  void check() {
    const auto frame = outer_position();
    if (!frame) return;
    int width = 0, height = 0;
    gtk_window_get_size(window_, &width, &height);
    if (return_ != Return::Done && return_to_normal_size(width, height)) {
      // The next check records what the window has become.
    } else if (!store_.settling(label_)) {
      const bool moved = frame.value() != last_frame_;
      const bool resized = width != last_width_ || height != last_height_;
      if (moved) store_.window_moved(label_, *this, frame.value());
      if (resized) store_.window_resized(label_, *this, reported_);
      if (moved || resized) changed_();
    } else if (settle_restore() && left_restored_state()) {
      // Left before the window was first still: the user's change, kept as
      // any later one is.
      store_.window_resized(label_, *this, reported_);
      changed_();
    }
    last_frame_ = frame.value();
    last_width_ = width;
    last_height_ = height;
  }

  // Out of maximized or full screen, a Wayland window picks its size itself
  // from GDK's memory of it, which can be short by the window's shadow: GDK
  // adds the shadow it has at that moment, none while maximized, and GTK then
  // draws the shadow inside that size (52 px less, at random under load). At
  // the first pause after leaving, a size off the one the store keeps is
  // asked back, once; true when it was. Elsewhere the window manager puts
  // the window back.
  bool return_to_normal_size(int width, int height) {
    const bool asked_before = return_ == Return::Asked;
    return_ = Return::Done;
    if (asked_before || reports_position()) return false;
    const auto remembered = store_.entry(label_);
    if (!remembered || remembered->width == 0 || remembered->height == 0) return false;
    // The remembered size as it fits the screen: the fit would shrink it again.
    const Size wanted = fitted_window_size(
        window_, {static_cast<std::uint32_t>(logical_length(remembered->width, scale())),
                  static_cast<std::uint32_t>(logical_length(remembered->height, scale()))});
    if (static_cast<std::uint32_t>(width) == wanted.width && static_cast<std::uint32_t>(height) == wanted.height) {
      return false;
    }
    gtk_window_resize(window_, static_cast<int>(wanted.width), static_cast<int>(wanted.height));
    return_ = Return::Asked;
    return true;
  }

  // True once the window is mapped and has reached the state it asked for.
  bool settle_restore() {
    if (mapped_ && restored_fullscreen_ && !fullscreen_asked_) {
      gtk_window_fullscreen(window_);
      fullscreen_asked_ = true;
    }
    if (!mapped_ || (restored_maximized_ && !reached_maximized_) || (restored_fullscreen_ && !reached_fullscreen_)) {
      return false;
    }
    store_.restore_settled(label_);
    return true;
  }

  bool left_restored_state() const {
    return (restored_maximized_ && !in_state(GDK_WINDOW_STATE_MAXIMIZED)) ||
           (restored_fullscreen_ && !in_state(GDK_WINDOW_STATE_FULLSCREEN));
  }

  // The close goes ahead: the entry is only refreshed.
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    // A read fails only for a window without its native window: its entry
    // keeps what was recorded, and the close goes ahead all the same.
    (void)self->store_.close_requested(self->label_, *self);
    return FALSE;
  }

  void forget_page() {
    if (page_ == nullptr) return;
    g_signal_handlers_disconnect_by_data(page_, this);
    g_clear_object(&page_);
  }

  static void on_destroy(GtkWidget*, gpointer data) {
    auto* self = static_cast<Attached*>(data);
    self->window_ = nullptr;
    self->forget_page();
    if (self->pending_check_ != 0) g_source_remove(self->pending_check_);
    self->pending_check_ = 0;
  }

  GtkWindow* window_;
  WebKitWebView* page_ = nullptr;  // a reference of ours while followed
  const std::string label_;
  WindowStateStore& store_;
  const std::function<void()> changed_;
  bool restored_maximized_ = false;
  bool restored_fullscreen_ = false;
  bool fullscreen_asked_ = false;
  bool reached_maximized_ = false;
  bool reached_fullscreen_ = false;
  // Since the window last left maximized or full screen: not yet checked,
  // its size asked back, or done with.
  enum class Return { Left, Asked, Done } return_ = Return::Done;
  bool mapped_ = false;
  guint pending_check_ = 0;
  PhysicalSize reported_;  // by the last configure event
  PhysicalPoint last_frame_;
  int last_width_ = 0;
  int last_height_ = 0;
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
