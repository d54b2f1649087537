#include "shell/gtk/fullscreen_menu_bar.hpp"

namespace shell::gtk {
namespace {

template <class Visit>
void for_each_menu(GtkWidget* bar, Visit&& visit) {
  GList* items = gtk_container_get_children(GTK_CONTAINER(bar));
  for (GList* item = items; item; item = item->next) {
    if (GtkWidget* menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item->data))) visit(menu);
  }
  g_list_free(items);
}

}  // namespace

FullscreenMenuBar::FullscreenMenuBar(GtkWindow* window, GtkWidget* bar)
    : window_(GTK_WINDOW(g_object_ref(window))),
      bar_(GTK_WIDGET(g_object_ref(bar))),
      pointer_(gtk_event_controller_motion_new(GTK_WIDGET(window))) {
  // Before the page, which takes the pointer's motions for itself.
  gtk_event_controller_set_propagation_phase(pointer_.get(), GTK_PHASE_CAPTURE);
  g_signal_connect(pointer_.get(), "motion", G_CALLBACK(pointer_moved), this);
  g_signal_connect(pointer_.get(), "enter", G_CALLBACK(pointer_moved), this);
  g_signal_connect(pointer_.get(), "leave", G_CALLBACK(pointer_left), this);
  heard_.emplace_back(window, "window-state-event", G_CALLBACK(state_changed), this);
  heard_.emplace_back(window, "key-press-event", G_CALLBACK(key_pressed), this);
  // The toolkit takes the shortcuts of a bar that is not on the screen for
  // gone; out of the way in full screen, its shortcuts (F11 among them) stay.
  heard_.emplace_back(bar, "can-activate-accel", G_CALLBACK(+[](GtkWidget* widget, guint, gpointer self) -> gboolean {
                        return !static_cast<FullscreenMenuBar*>(self)->situation_.shown &&
                               gtk_widget_is_sensitive(widget);
                      }),
                      this);
  for_each_menu(bar, [this](GtkWidget* menu) {
    heard_.emplace_back(menu, "show", G_CALLBACK(menu_toggled), this);
    heard_.emplace_back(menu, "hide", G_CALLBACK(menu_toggled), this);
  });
}

gboolean FullscreenMenuBar::state_changed(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* bar = static_cast<FullscreenMenuBar*>(self);
  bar->situation_.fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  bar->update();
  return FALSE;
}

// The bar comes first, so that the toolkit's own handling of the key, which
// only opens a bar on the screen, finds it there.
gboolean FullscreenMenuBar::key_pressed(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* bar = static_cast<FullscreenMenuBar*>(self);
  if (bar->situation_.fullscreen && bar->opens_menu_bar(*event)) {
    gtk_widget_show(bar->bar_.get());
    bar->situation_.shown = true;
  }
  return FALSE;
}

// Where the pointer is over the window itself, whichever of its parts
// reported the motion.
void FullscreenMenuBar::pointer_moved(GtkEventControllerMotion*, double, double, gpointer self) {
  auto* bar = static_cast<FullscreenMenuBar*>(self);
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(bar->window_.get()));
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(bar->window_.get())));
  if (!native || !seat) return;
  int y = 0;
  gdk_window_get_device_position(native, gdk_seat_get_pointer(seat), nullptr, &y, nullptr);
  bar->situation_.pointer_y = y;
  bar->update();
}

// Only a crossing out of the window itself leaves it; between its parts the
// pointer stays.
void FullscreenMenuBar::pointer_left(GtkEventControllerMotion*, gpointer self) {
  auto* bar = static_cast<FullscreenMenuBar*>(self);
  GdkEvent* event = gtk_get_current_event();
  if (!event) return;
  const bool out = event->type == GDK_LEAVE_NOTIFY &&
                   event->crossing.window == gtk_widget_get_window(GTK_WIDGET(bar->window_.get())) &&
                   event->crossing.detail != GDK_NOTIFY_INFERIOR;
  gdk_event_free(event);
  if (!out) return;
  bar->situation_.pointer_y.reset();
  bar->update();
}

void FullscreenMenuBar::menu_toggled(GtkWidget*, gpointer self) { static_cast<FullscreenMenuBar*>(self)->update(); }

bool FullscreenMenuBar::opens_menu_bar(const GdkEventKey& event) const {
  gchar* setting = nullptr;
  g_object_get(gtk_widget_get_settings(GTK_WIDGET(window_.get())), "gtk-menu-bar-accel", &setting, nullptr);
  const GCharPtr accelerator(setting);
  if (!accelerator) return false;
  guint key = 0;
  GdkModifierType modifiers = GdkModifierType(0);
  gtk_accelerator_parse(accelerator.get(), &key, &modifiers);
  const auto held = event.state & gtk_accelerator_get_default_mod_mask();
  return key != 0 && gdk_keyval_to_lower(event.keyval) == gdk_keyval_to_lower(key) && held == modifiers;
}

bool FullscreenMenuBar::menu_open() const {
  bool open = false;
  for_each_menu(bar_.get(), [&](GtkWidget* menu) { open = open || gtk_widget_get_visible(menu); });
  return open;
}

void FullscreenMenuBar::update() {
  situation_.menu_open = menu_open();
  if (situation_.shown) situation_.height = gtk_widget_get_allocated_height(bar_.get());
  const bool shown = menu_bar_shown(situation_);
  if (shown == situation_.shown) return;
  situation_.shown = shown;
  gtk_widget_set_visible(bar_.get(), shown);
}

}  // namespace shell::gtk
