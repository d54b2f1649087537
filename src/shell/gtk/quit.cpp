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

void add_quit_action(GtkApplication* app) {
  GSimpleAction* quit = g_simple_action_new("quit", nullptr);
  g_signal_connect_object(quit, "activate",
                          G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer target) {
                            quit_through_dialogs(G_APPLICATION(target));
                          }),
                          app, GConnectFlags(0));
  g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(quit));
  g_object_unref(quit);
  const char* keys[] = {"<Control>q", nullptr};
  gtk_application_set_accels_for_action(app, "app.quit", keys);
}

}  // namespace shell::gtk
