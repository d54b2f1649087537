#include "shell/gtk/load_progress.hpp"

#include "shell/gtk/accessible_name.hpp"
#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

// Loads quicker than this show no bar, so pages of the portal that come at
// once do not flicker.
constexpr guint kMomentMs = 300;

constexpr const char* kStyle =
    "progressbar { padding: 0; }"
    "progressbar trough { min-height: 3px; border: none; border-radius: 0; background: transparent; }"
    "progressbar progress { min-height: 3px; border: none; border-radius: 0; background: #007b66; }";

}  // namespace

LoadProgress::LoadProgress(WebKitWebView* view, GtkOverlay* overlay, const std::string& name)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))), bar_(GTK_WIDGET(g_object_ref_sink(gtk_progress_bar_new()))) {
  add_style(bar_, kStyle);
  set_accessible_name(bar_, name);
  gtk_widget_set_valign(bar_, GTK_ALIGN_START);
  gtk_widget_set_halign(bar_, GTK_ALIGN_FILL);
  gtk_widget_set_no_show_all(bar_, TRUE);  // shown by the load only
  gtk_overlay_add_overlay(overlay, bar_);
  gtk_overlay_set_overlay_pass_through(overlay, bar_, TRUE);
  g_signal_connect(view_, "notify::is-loading", G_CALLBACK(loading_changed), this);
  g_signal_connect(view_, "notify::estimated-load-progress", G_CALLBACK(progress_changed), this);
}

LoadProgress::~LoadProgress() {
  g_signal_handlers_disconnect_by_data(view_, this);
  if (moment_ != 0) g_source_remove(moment_);
  g_object_unref(bar_);
  g_object_unref(view_);
}

void LoadProgress::loading_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  auto* self = static_cast<LoadProgress*>(data);
  if (self->moment_ != 0) g_source_remove(self->moment_);
  self->moment_ = 0;
  if (webkit_web_view_is_loading(view)) {
    self->moment_ = g_timeout_add(kMomentMs, moment_passed, self);
  } else {
    gtk_widget_hide(self->bar_);
  }
}

void LoadProgress::progress_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(static_cast<LoadProgress*>(data)->bar_),
                                webkit_web_view_get_estimated_load_progress(view));
}

gboolean LoadProgress::moment_passed(gpointer data) {
  auto* self = static_cast<LoadProgress*>(data);
  self->moment_ = 0;
  gtk_widget_show(self->bar_);
  return G_SOURCE_REMOVE;
}

}  // namespace shell::gtk
