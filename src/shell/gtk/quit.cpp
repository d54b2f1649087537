#include "shell/gtk/quit.hpp"

namespace shell::gtk {

void quit_through_dialogs(GApplication* app) {
  // Held while the list is walked: a dialog may take others with it.
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) g_object_ref(item->data);
  for (GList* item = toplevels; item; item = item->next) {
    // Dialogs only: menus and tooltips are toplevels too, and go with their owners.
    if (GTK_IS_DIALOG(item->data)) gtk_widget_destroy(GTK_WIDGET(item->data));
  }
  g_list_free_full(toplevels, g_object_unref);
  g_application_quit(app);
}

void add_quit_key(GtkWindow* window, GApplication* app) {
  GtkAccelGroup* keys = gtk_accel_group_new();
  gtk_accel_group_connect(keys, GDK_KEY_q, GDK_CONTROL_MASK, GtkAccelFlags(0),
                          g_cclosure_new(G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType,
                                                        gpointer data) -> gboolean {
                                           quit_through_dialogs(G_APPLICATION(data));
                                           return TRUE;
                                         }),
                                         app, nullptr));
  gtk_window_add_accel_group(window, keys);
  g_object_unref(keys);
}

}  // namespace shell::gtk
