#include "shell/gtk/page_zoom.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "shell/atomic_file.hpp"
#include "shell/log.hpp"
#include "shell/window_state_file.hpp"
#include "shell/zoom.hpp"

namespace shell::gtk {
namespace {

int level_in(const std::optional<std::filesystem::path>& file) {
  if (!file) return kNormalZoom;
  // Text that cannot be read and text that does not parse both end at kNormalZoom, as having no
  // file does.
  const auto text = read_whole_file(*file, kZoomFileLimit);
  return text ? parse_zoom(*text).value_or(kNormalZoom) : kNormalZoom;
}

// Wheel direction: positive zooms out, as a downward turn scrolls down.
double wheel_distance(const GdkEventScroll* event) {
  switch (event->direction) {
    case GDK_SCROLL_UP: return -1;
    case GDK_SCROLL_DOWN: return 1;
    case GDK_SCROLL_SMOOTH: return event->delta_y;
    case GDK_SCROLL_LEFT:
    case GDK_SCROLL_RIGHT: return 0;
  }
  assert(false && "GTK 3 scrolls in one of its five directions");
  return 0;
}

}  // namespace

// The members are initialised in the order they are declared, so file_ is set before level_in()
// reads it; the parameter has been moved from by then.
PageZoom::PageZoom(std::optional<std::filesystem::path> file)
    : file_(std::move(file)), loaded_(level_in(file_)), percent_(loaded_) {}

void PageZoom::attach(WebKitWebView* view) {
  webkit_web_view_set_zoom_level(view, percent_ / 100.0);
  // Every widget tells its "destroy" on its way out, however it goes.
  views_.push_back({view, SignalConnection(view, "scroll-event", G_CALLBACK(scrolled), this),
                    SignalConnection(view, "destroy", G_CALLBACK(view_gone), this)});
}

gboolean PageZoom::scrolled(GtkWidget*, GdkEventScroll* event, gpointer data) {
  if ((event->state & gtk_accelerator_get_default_mod_mask()) != GDK_CONTROL_MASK) return FALSE;
  auto& self = *static_cast<PageZoom*>(data);
  // One step per notch; a touchpad's small deltas add up to one.
  self.wheel_ += wheel_distance(event);
  while (std::abs(self.wheel_) >= 1) {
    self.change(self.wheel_ > 0 ? ZoomChange::Out : ZoomChange::In);
    self.wheel_ -= std::copysign(1.0, self.wheel_);
  }
  return TRUE;  // not scrolled as well
}

void PageZoom::change(ZoomChange change) {
  switch (change) {
    case ZoomChange::In: percent_ = zoom_in(percent_); break;
    case ZoomChange::Out: percent_ = zoom_out(percent_); break;
    case ZoomChange::Reset: percent_ = kNormalZoom; break;
  }
  apply();
}

void PageZoom::save() const {
  // Nothing the user did not change is written; a failure keeps the old file.
  if (file_ && percent_ != loaded_) {
    log_failure("the zoom level was not saved", replace_file(*file_, format_zoom(percent_)));
  }
}

void PageZoom::view_gone(GtkWidget* view, gpointer data) {
  std::erase_if(static_cast<PageZoom*>(data)->views_,
                [view](const Attached& attached) { return GTK_WIDGET(attached.view) == view; });
}

void PageZoom::apply() {
  for (const Attached& attached : views_) webkit_web_view_set_zoom_level(attached.view, percent_ / 100.0);
}

}  // namespace shell::gtk
