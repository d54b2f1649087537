/*
 * Presses of the mouse's side buttons on the view become steps handed to its window, while changes
 * of the back-forward list refresh the menu items. Both paths ask the view through can_step(), so
 * items and buttons agree on where a step is possible.
 */
#include "shell/gtk/history.hpp"

#include "shell/gtk/web_view_window.hpp"

namespace shell::gtk {
namespace {

// The buttons the X server numbers 8 and 9, as every browser reads them.
constexpr guint kBackButton = 8;
constexpr guint kForwardButton = 9;

bool can_step(WebKitWebView* view, HistoryStep step) {
  return step == HistoryStep::Back ? webkit_web_view_can_go_back(view) : webkit_web_view_can_go_forward(view);
}

// Takes a reference of its own, which the GObjectPtr later drops; a missing item stays nullptr,
// which update() skips.
GtkWidget* held(GtkWidget* item) { return item ? GTK_WIDGET(g_object_ref(item)) : nullptr; }

}  // namespace

void step_history(WebKitWebView* view, HistoryStep step) {
  if (!can_step(view, step)) return;
  if (GtkWebViewWindow* window = GtkWebViewWindow::of(view)) window->step_history(step);
}

HistoryFollower::HistoryFollower(WebKitWebView* view, GtkWidget* back, GtkWidget* forward)
    : view_(view), back_(held(back)), forward_(held(forward)) {
  // The signal reports only later changes, so the items get their first state here.
  update();
  // Every step and every new page changes the list.
  if (back_ || forward_) {
    changed_ = SignalConnection(webkit_web_view_get_back_forward_list(view), "changed", G_CALLBACK(list_changed), this);
  }
  pressed_ = SignalConnection(view, "button-press-event", G_CALLBACK(button_pressed), this);
}

void HistoryFollower::list_changed(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer self) {
  static_cast<const HistoryFollower*>(self)->update();
}

gboolean HistoryFollower::button_pressed(GtkWidget*, GdkEventButton* event, gpointer self) {
  // A double click arrives as two plain presses plus a GDK_2BUTTON_PRESS; without this test it
  // would ask for three steps.
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  if (event->button != kBackButton && event->button != kForwardButton) return FALSE;
  step_history(static_cast<const HistoryFollower*>(self)->view_,
               event->button == kBackButton ? HistoryStep::Back : HistoryStep::Forward);
  return TRUE;  // the page sees no click of these buttons
}

void HistoryFollower::update() const {
  if (back_) gtk_widget_set_sensitive(back_.get(), can_step(view_, HistoryStep::Back));
  if (forward_) gtk_widget_set_sensitive(forward_.get(), can_step(view_, HistoryStep::Forward));
}

}  // namespace shell::gtk
