#include "shell/gtk/screen_fit.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "shell/gtk/monitor_geometry.hpp"
#include "shell/window_fit.hpp"

namespace shell::gtk {
namespace {

struct Fit {
  GtkWidget* content;
  GtkWidget* above;
  Size min_content_size;
  // As last fitted to; none while the window is maximized or full screen,
  // so that leaving those is fitted again.
  std::optional<Size> frame;
};

Size size_of(const GdkRectangle& r) {
  return {static_cast<std::uint32_t>(std::max(r.width, 0)), static_cast<std::uint32_t>(std::max(r.height, 0))};
}

GdkMonitor* monitor_of(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  if (GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window))) {
    if (GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, native)) return monitor;
  }
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  return primary ? primary : gdk_display_get_monitor(display, 0);
}

// The window manager's frame around the window, or the window's own title
// bar; 0 × 0 while it has neither.
Size frame_of(GtkWindow* window) {
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  if (!native) return {};
  GdkRectangle frame{};
  gdk_window_get_frame_extents(native, &frame);
  return {static_cast<std::uint32_t>(std::max(frame.width - gdk_window_get_width(native), 0)),
          static_cast<std::uint32_t>(std::max(frame.height - gdk_window_get_height(native), 0)) +
              own_title_bar_height(window)};
}

// What the window needs beside its content: the widgets above it, and the
// frame.
Size chrome(GtkWindow* window, GtkWidget* above) {
  gint above_height = 0;
  if (above) gtk_widget_get_preferred_height(above, nullptr, &above_height);
  const Size frame = frame_of(window);
  return {frame.width, frame.height + static_cast<std::uint32_t>(above_height)};
}

// When the window manager frames the window (or changes the frame), and
// when it leaves maximized or full screen: a window that came out larger
// than the work area (its first size was chosen before the frame was known,
// or was remembered from a larger screen) is made to fit. What the user
// does with the window later is left alone.
void fit_window_to_frame(GtkWindow* window, Fit& fit, Size work) {
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  if (!native) return;  // not on the screen yet: its first configure comes
  const auto state = gdk_window_get_state(native);
  if (state & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) {
    fit.frame.reset();
    return;
  }
  const Size frame = frame_of(window);
  if (fit.frame && frame.width == fit.frame->width && frame.height == fit.frame->height) return;
  fit.frame = frame;
  gint width = 0;
  gint height = 0;
  gtk_window_get_size(window, &width, &height);
  const Size fitted = fitted_content_size(size_of({0, 0, width, height}), work, frame);  // the window as content
  if (fitted.width != static_cast<std::uint32_t>(width) || fitted.height != static_cast<std::uint32_t>(height)) {
    gtk_window_resize(window, static_cast<gint>(fitted.width), static_cast<gint>(fitted.height));
  }
}

Size work_area(GtkWindow* window) {
  GdkMonitor* monitor = monitor_of(window);
  if (!monitor) return {UINT32_MAX, UINT32_MAX};
  return size_of(logical_workarea(monitor));
}

void apply(GtkWindow* window, Fit& fit) {
  const Size work = work_area(window);
  const Size min = fitted_content_size(fit.min_content_size, work, chrome(window, fit.above));
  gint width = 0;
  gint height = 0;
  gtk_widget_get_size_request(fit.content, &width, &height);
  if (width != static_cast<gint>(min.width) || height != static_cast<gint>(min.height)) {
    gtk_widget_set_size_request(fit.content, static_cast<gint>(min.width), static_cast<gint>(min.height));
  }
  fit_window_to_frame(window, fit, work);  // after the minimum, which would hold the window back
}

}  // namespace

// GTK keeps the title bar among the window's internal children.
std::uint32_t own_title_bar_height(GtkWindow* window) {
  struct Search {
    GtkWidget* content;
    gint height = 0;
  } search{gtk_bin_get_child(GTK_BIN(window))};
  gtk_container_forall(
      GTK_CONTAINER(window),
      [](GtkWidget* child, gpointer data) {
        auto& found = *static_cast<Search*>(data);
        if (child == found.content || !gtk_widget_get_visible(child) ||
            !gtk_style_context_has_class(gtk_widget_get_style_context(child), GTK_STYLE_CLASS_TITLEBAR)) {
          return;
        }
        gtk_widget_get_preferred_height(child, nullptr, &found.height);
      },
      &search);
  return static_cast<std::uint32_t>(std::max(search.height, 0));
}

Size fitted_window_size(GtkWindow* window, Size size) {
  return fitted_content_size(size, work_area(window), frame_of(window));
}

void fit_to_screen(GtkWindow* window, GtkWidget* content, GtkWidget* above, Size content_size, Size min_content_size) {
  const Size chrome_now = chrome(window, above);
  const Size first = fitted_content_size(content_size, work_area(window), chrome_now);
  gtk_window_set_default_size(window, static_cast<gint>(first.width),
                              static_cast<gint>(first.height + chrome_now.height));
  auto* fit = new Fit{content, above, min_content_size, {}};
  apply(window, *fit);
  // A move to another monitor, or the frame the window manager adds, changes
  // the room.
  g_signal_connect_data(window, "configure-event",
                        G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer data) -> gboolean {
                          apply(GTK_WINDOW(widget), *static_cast<Fit*>(data));
                          return FALSE;
                        }),
                        fit, [](gpointer data, GClosure*) { delete static_cast<Fit*>(data); }, GConnectFlags(0));
}

}  // namespace shell::gtk
