/*
 * Shows the zoom level over the web view for a moment after a change and keeps the same percentage
 * in the reset item's label. The constructor adds the hidden label to the overlay and labels the
 * item once; from then on the view's zoom signal drives both, and a timer hides the label again.
 */
#include "shell/gtk/zoom_indicator.hpp"

#include <chrono>
#include <cmath>

#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

// Long enough to read the level, short enough not to stand in the way.
constexpr std::chrono::milliseconds kMoment{1500};

constexpr const char* kStyle =
    "label { background-color: rgba(24, 24, 27, 0.85); color: #fff; border-radius: 8px; padding: 10px 22px;"
    " font-size: 1.6em; font-weight: bold; }";

// Rounded because the product can fall just short of a whole number: 1.15 * 100 is 114.99… in a
// double, which a plain cast would turn into 114.
int percent_of(WebKitWebView* view) { return static_cast<int>(std::lround(webkit_web_view_get_zoom_level(view) * 100)); }

}  // namespace

// A new widget's reference is floating; sinking it makes it ours, so the overlay takes one of its
// own.
ZoomIndicator::ZoomIndicator(WebKitWebView* view, GtkOverlay* overlay, GtkWidget* reset_item, const ViewTexts& texts)
    : shown_(GTK_WIDGET(g_object_ref_sink(gtk_label_new("")))),
      item_(reset_item ? GTK_WIDGET(g_object_ref(reset_item)) : nullptr),
      level_(texts.zoom_level),
      item_label_(texts.zoom_reset_item) {
  add_style(shown_.get(), kStyle);
  gtk_widget_set_halign(shown_.get(), GTK_ALIGN_CENTER);
  gtk_widget_set_valign(shown_.get(), GTK_ALIGN_START);
  gtk_widget_set_margin_top(shown_.get(), 24);
  gtk_widget_set_no_show_all(shown_.get(), TRUE);  // shown by a change only
  gtk_overlay_add_overlay(overlay, shown_.get());
  gtk_overlay_set_overlay_pass_through(overlay, shown_.get(), TRUE);
  // The signal tells of later changes only, so the starting level is written here.
  label_item(percent_of(view));
  zoom_changed_ = SignalConnection(view, "notify::zoom-level", G_CALLBACK(zoom_changed), this);
}

void ZoomIndicator::label_item(int percent) {
  if (item_ && item_label_) gtk_menu_item_set_label(GTK_MENU_ITEM(item_.get()), item_label_(percent).c_str());
}

void ZoomIndicator::zoom_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  auto* self = static_cast<ZoomIndicator*>(data);
  const int percent = percent_of(view);
  // Comes before the mapped check, so the menu item also follows a level set while the view is not
  // on screen.
  self->label_item(percent);
  // The level a window starts with is no change the user made.
  if (!self->level_ || !gtk_widget_get_mapped(GTK_WIDGET(view))) return;
  gtk_label_set_text(GTK_LABEL(self->shown_.get()), self->level_(percent).c_str());
  gtk_widget_show(self->shown_.get());
  self->moment_.start_after(kMoment, [self] {
    gtk_widget_hide(self->shown_.get());
    return false;
  });
}

}  // namespace shell::gtk
