/*
 * Centres a dialog on its parent and, on Wayland, lends it a modal hint for the time of its
 * placement. Three handlers cooperate: realize sets the hint, and the first edge constraint or
 * focus clears it through drop_hint, which also disconnects all three. The address of drop_hint is
 * their shared data pointer, a mere tag to find them by.
 */
#include "shell/gtk/dialog_placement.hpp"

#include <gdk/gdkwayland.h>

namespace shell::gtk {
namespace {

// Sent by the compositor with the configure that follows its placement.
constexpr auto kEdgeConstraints = static_cast<GdkWindowState>(
    GDK_WINDOW_STATE_TOP_RESIZABLE | GDK_WINDOW_STATE_RIGHT_RESIZABLE | GDK_WINDOW_STATE_BOTTOM_RESIZABLE |
    GDK_WINDOW_STATE_LEFT_RESIZABLE);

void drop_hint(GtkWidget* dialog) {
  // The hint's handlers end with the placement, not with an owner.
  g_signal_handlers_disconnect_matched(dialog, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                       reinterpret_cast<gpointer>(drop_hint));
  // There is no native window to clear while the dialog is not realized.
  if (GdkWindow* native = gtk_widget_get_window(dialog)) gdk_window_set_modal_hint(native, FALSE);
}

// Has to be called before the dialog is realized, because the hint is set from that signal alone.
void hint_until_placed(GtkWidget* dialog) {
  // After GTK's own realize, which sets the hint from the modal flag.
  g_signal_connect_data(dialog, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                          gdk_window_set_modal_hint(gtk_widget_get_window(widget), TRUE);
                        }),
                        reinterpret_cast<gpointer>(drop_hint), nullptr, G_CONNECT_AFTER);
  g_signal_connect(dialog, "window-state-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEventWindowState* event, gpointer) -> gboolean {
                     if (event->new_window_state & kEdgeConstraints) drop_hint(widget);
                     // FALSE lets GTK go on handling the event.
                     return FALSE;
                   }),
                   reinterpret_cast<gpointer>(drop_hint));
  g_signal_connect(dialog, "focus-in-event", G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer) -> gboolean {
                     drop_hint(widget);
                     return FALSE;
                   }),
                   reinterpret_cast<gpointer>(drop_hint));
}

}  // namespace

void place_over_parent(GtkWindow* dialog) {
  gtk_window_set_position(dialog, GTK_WIN_POS_CENTER_ON_PARENT);
  if (gtk_window_get_transient_for(dialog) && GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(GTK_WIDGET(dialog)))) {
    hint_until_placed(GTK_WIDGET(dialog));
  }
}

}  // namespace shell::gtk
