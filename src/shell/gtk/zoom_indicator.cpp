/*
 * Turns each zoom notification of the web view into a rounded percentage, which goes into the
 * reset item's label first and then, if the view is mapped, into a label over the page. The
 * constructor labels the item once itself, so the item is right before the first change. A
 * one-shot timer hides the overlay label again, and a further change restarts it.
 */
#include "shell/gtk/zoom_indicator.hpp"

#include <cmath>

#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

// Long enough to read the level, short enough not to stand in the way.
constexpr guint kMomentMs = 1500;

constexpr const char* kStyle =
    "label { background-color: rgba(24, 24, 27, 0.85); color: #fff; border-radius: 8px; padding: 10px 22px;"
    " font-size: 1.6em; font-weight: bold; }";

// The level is a factor, 1.0 for 100 %. Rounding matters: 1.15 * 100 falls just below 115 in
// floating point, and a plain cast would give 114.
int percent_of(WebKitWebView* view) { return static_cast<int>(std::lround(webkit_web_view_get_zoom_level(view) * 100)); }

}  // namespace

ZoomIndicator::ZoomIndicator(WebKitWebView* view, GtkOverlay* overlay, GtkWidget* reset_item, const ViewTexts& texts)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))),
      shown_(GTK_WIDGET(g_object_ref_sink(gtk_label_new("")))),
      item_(reset_item ? GTK_WIDGET(g_object_ref(reset_item)) : nullptr),
      level_(texts.zoom_level),
      item_label_(texts.zoom_reset_item) {
  add_style(shown_, kStyle);
  gtk_widget_set_halign(shown_, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(shown_, GTK_ALIGN_START);
  gtk_widget_set_margin_top(shown_, 24);
  gtk_widget_set_no_show_all(shown_, TRUE);  // shown by a change only
  gtk_overlay_add_overlay(overlay, shown_);
  gtk_overlay_set_overlay_pass_through(overlay, shown_, TRUE);
  label_item(percent_of(view_));
  g_signal_connect(view_, "notify::zoom-level", G_CALLBACK(zoom_changed), this);
}

ZoomIndicator::~ZoomIndicator() {
  // The handler and the timer both hold a raw pointer to this object, so neither may outlive it.
  g_signal_handlers_disconnect_by_data(view_, this);
  if (moment_ != 0) g_source_remove(moment_);
  if (item_) g_object_unref(item_);
  g_object_unref(shown_);
  g_object_unref(view_);
}

void ZoomIndicator::label_item(int percent) {
  if (item_ && item_label_) gtk_menu_item_set_label(GTK_MENU_ITEM(item_), item_label_(percent).c_str());
}

void ZoomIndicator::zoom_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  auto* self = static_cast<ZoomIndicator*>(data);
  const int percent = percent_of(view);
  self->label_item(percent);
  // The level a window starts with is no change the user made.
  if (!self->level_ || !gtk_widget_get_mapped(GTK_WIDGET(view))) return;
  gtk_label_set_text(GTK_LABEL(self->shown_), self->level_(percent).c_str());
  gtk_widget_show(self->shown_);
  // Without this the earlier timer would hide the newer level too soon. With changes at 0 and 1000
  // ms, the label hides at about 2500 ms.
  if (self->moment_ != 0) g_source_remove(self->moment_);
  self->moment_ = g_timeout_add(kMomentMs, moment_passed, self);
}

gboolean ZoomIndicator::moment_passed(gpointer data) {
  auto* self = static_cast<ZoomIndicator*>(data);
  // The return value below destroys the source, so its id must not be left for a later
  // g_source_remove.
  self->moment_ = 0;
  gtk_widget_hide(self->shown_);
  return G_SOURCE_REMOVE;
}

}  // namespace shell::gtk
