/*
 * Two property notifications of the view drive the bar: a change of loading starts a timer or
 * hides the bar, and a change of the estimate moves its fill. The fill is kept current while the
 * bar is hidden too, so the timer only has to show it.
 */
#include "shell/gtk/load_progress.hpp"

#include <chrono>

#include "shell/gtk/accessible_name.hpp"
#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

// Loads quicker than this show no bar, so pages of the portal that come at
// once do not flicker.
constexpr std::chrono::milliseconds kMoment{300};

constexpr const char* kStyle =
    "progressbar { padding: 0; }"
    "progressbar trough { min-height: 3px; border: none; border-radius: 0; background: transparent; }"
    "progressbar progress { min-height: 3px; border: none; border-radius: 0; background: #007b66; }";

}  // namespace

LoadProgress::LoadProgress(WebKitWebView* view, GtkOverlay* overlay, const std::string& name)
    : bar_(GTK_WIDGET(g_object_ref_sink(gtk_progress_bar_new()))) {
  add_style(bar_.get(), kStyle);
  set_accessible_name(bar_.get(), name);
  gtk_widget_set_valign(bar_.get(), GTK_ALIGN_START);
  gtk_widget_set_halign(bar_.get(), GTK_ALIGN_FILL);
  gtk_widget_set_no_show_all(bar_.get(), TRUE);  // shown by the load only
  gtk_overlay_add_overlay(overlay, bar_.get());
  gtk_overlay_set_overlay_pass_through(overlay, bar_.get(), TRUE);
  heard_.emplace_back(view, "notify::is-loading", G_CALLBACK(loading_changed), this);
  heard_.emplace_back(view, "notify::estimated-load-progress", G_CALLBACK(progress_changed), this);
}

void LoadProgress::loading_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  auto* self = static_cast<LoadProgress*>(data);
  // Whatever this change says, the timer of the load before is void. A load that ends after 200 ms
  // stops it here and never shows the bar; one of 500 ms shows it from 300 to 500.
  self->moment_.stop();
  if (!webkit_web_view_is_loading(view)) return gtk_widget_hide(self->bar_.get());
  self->moment_.start_after(kMoment, [self] {
    gtk_widget_show(self->bar_.get());
    // False ends the timer after one run.
    return false;
  });
}

void LoadProgress::progress_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(static_cast<LoadProgress*>(data)->bar_.get()),
                                webkit_web_view_get_estimated_load_progress(view));
}

}  // namespace shell::gtk
