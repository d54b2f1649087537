#include "menu_widgets.hpp"

#include "app_display.hpp"
#include "support/window_test.hpp"

namespace menu_test {

GtkMenuShell* menu_bar(GtkWindow* window) {
  GtkWidget* bar = window ? window_test::find_widget(GTK_WIDGET(window), GTK_TYPE_MENU_BAR) : nullptr;
  return bar ? GTK_MENU_SHELL(bar) : nullptr;
}

std::vector<GtkMenuItem*> items_of(GtkMenuShell* menu) {
  std::vector<GtkMenuItem*> items;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* c = children; c; c = c->next) items.push_back(GTK_MENU_ITEM(c->data));
  g_list_free(children);
  return items;
}

std::string label_of(GtkMenuItem* item) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
  return GTK_IS_LABEL(child) ? gtk_label_get_text(GTK_LABEL(child)) : "";
}

guint mnemonic_of(GtkMenuItem* item) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
  return GTK_IS_LABEL(child) ? gtk_label_get_mnemonic_keyval(GTK_LABEL(child)) : GDK_KEY_VoidSymbol;
}

std::string shortcut_of(GtkMenuItem* item) {
  // Where the item's accelerator label looks: the visible key of an accel
  // group that holds one of the item's closures.
  std::string shown;
  GList* closures = gtk_widget_list_accel_closures(GTK_WIDGET(item));
  for (GList* c = closures; c && shown.empty(); c = c->next) {
    auto* closure = static_cast<GClosure*>(c->data);
    GtkAccelGroup* group = gtk_accel_group_from_accel_closure(closure);
    GtkAccelKey* key = group ? gtk_accel_group_find(
                                   group, [](GtkAccelKey*, GClosure* found, gpointer wanted) -> gboolean {
                                     return found == wanted;
                                   },
                                   closure)
                             : nullptr;
    if (!key || (key->accel_flags & GTK_ACCEL_VISIBLE) == 0) continue;
    gchar* text = gtk_accelerator_get_label(key->accel_key, key->accel_mods);
    shown = text;
    g_free(text);
  }
  g_list_free(closures);
  return shown;
}

GtkMenuItem* item(GtkMenuShell* menu, const std::string& label) {
  if (!menu) return nullptr;
  for (GtkMenuItem* i : items_of(menu)) {
    if (label_of(i) == label) return i;
  }
  return nullptr;
}

GtkMenuShell* submenu(GtkWindow* window, const std::string& title) {
  GtkMenuItem* top = item(menu_bar(window), title);
  GtkWidget* menu = top ? gtk_menu_item_get_submenu(top) : nullptr;
  return menu ? GTK_MENU_SHELL(menu) : nullptr;
}

bool choose(GtkWindow* window, const std::string& title, const std::string& label) {
  GtkMenuItem* chosen = item(submenu(window, title), label);
  if (!chosen) return false;
  gtk_menu_item_activate(chosen);
  return true;
}

bool click(GtkWidget* widget) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  GdkWindow* native = gtk_widget_get_window(toplevel);
  if (!native || !gtk_widget_get_mapped(widget)) return false;
  gint x = 0;
  gint y = 0;
  gdk_window_get_origin(native, &x, &y);
  gint inside_x = 0;
  gint inside_y = 0;
  gtk_widget_translate_coordinates(widget, toplevel, gtk_widget_get_allocated_width(widget) / 2,
                                   gtk_widget_get_allocated_height(widget) / 2, &inside_x, &inside_y);
  return app_test::run_program({"xdotool", "mousemove", "--sync", std::to_string(x + inside_x),
                                std::to_string(y + inside_y), "click", "1"})
      .has_value();
}

}  // namespace menu_test
