// The window's menu bar out of the way in full screen, by the rule in
// shell/fullscreen_bar.hpp: it comes while the pointer rests at the top
// edge, or with the key that opens the menu bar (F10), and goes again once
// the pointer has left it and no menu of it is open.
#pragma once

#include <gtk/gtk.h>

#include "shell/fullscreen_bar.hpp"
#include <vector>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal_connection.hpp"

namespace shell::gtk {

class FullscreenMenuBar {
 public:
  // `bar` is packed in `window`.
  FullscreenMenuBar(GtkWindow* window, GtkWidget* bar);
  FullscreenMenuBar(const FullscreenMenuBar&) = delete;
  FullscreenMenuBar& operator=(const FullscreenMenuBar&) = delete;

 private:
  static gboolean state_changed(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean key_pressed(GtkWidget*, GdkEventKey* event, gpointer self);
  static void pointer_moved(GtkEventControllerMotion*, double, double, gpointer self);
  static void pointer_left(GtkEventControllerMotion*, gpointer self);
  static void menu_toggled(GtkWidget*, gpointer self);
  bool opens_menu_bar(const GdkEventKey& event) const;
  bool menu_open() const;
  void update();

  GObjectPtr<GtkWindow> window_;
  GObjectPtr<GtkWidget> bar_;
  // Ours alone, so its handlers go with it.
  GObjectPtr<GtkEventController> pointer_;
  BarSituation situation_;
  // On the window, the bar and its menus; last, so they go first.
  std::vector<SignalConnection> heard_;
};

}  // namespace shell::gtk
