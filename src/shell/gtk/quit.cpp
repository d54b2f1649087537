#include "shell/gtk/quit.hpp"

#include <vector>

#include "shell/gtk/glib_ptr.hpp"

namespace shell::gtk {

void quit_through_dialogs(GApplication* app) {
  {
    // Held while they are walked: a dialog may take others with it.
    std::vector<GObjectPtr<GtkWidget>> toplevels;
    GList* listed = gtk_window_list_toplevels();
    for (GList* item = listed; item; item = item->next) toplevels.emplace_back(GTK_WIDGET(g_object_ref(item->data)));
    g_list_free(listed);
    for (const auto& toplevel : toplevels) {
      // Dialogs only: menus and tooltips are toplevels too, and go with their owners.
      if (GTK_IS_DIALOG(toplevel.get())) gtk_widget_destroy(toplevel.get());
    }
  }
  g_application_quit(app);
}

void add_quit_key(GtkWindow* window, GApplication* app) {
  const GObjectPtr<GtkAccelGroup> keys(gtk_accel_group_new());
  gtk_accel_group_connect(keys.get(), GDK_KEY_q, GDK_CONTROL_MASK, GtkAccelFlags(0),
                          g_cclosure_new(G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType,
                                                        gpointer data) -> gboolean {
                                           quit_through_dialogs(G_APPLICATION(data));
                                           return TRUE;
                                         }),
                                         app, nullptr));
  gtk_window_add_accel_group(window, keys.get());
}

}  // namespace shell::gtk
