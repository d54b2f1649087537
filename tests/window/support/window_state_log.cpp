/*
 * Installs process-wide signal hooks that write the state of the application's windows to a log
 * file for another process to read. Both watched signals lead to the same function, which ignores
 * other widgets, reads the window's current state and size, and appends one line.
 */
#include "support/window_state_log.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "shell/gtk/screen_fit.hpp"

namespace window_test {

namespace {

// On each state change and each new size of the window.
gboolean log_state(GSignalInvocationHint*, guint count, const GValue* values, gpointer file) {
  GObject* widget = count > 1 ? G_OBJECT(g_value_get_object(&values[0])) : nullptr;
  // size-allocate is emitted for every kind of widget; dialogs are left out too.
  if (!GTK_IS_APPLICATION_WINDOW(widget)) return TRUE;
  GtkWindow* window = GTK_WINDOW(widget);
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  // A window that is not yet realized has no GdkWindow and is logged with all three flags 0.
  const GdkWindowState state = native ? gdk_window_get_state(native) : GdkWindowState(0);
  int width = 0;
  int height = 0;
  gtk_window_get_size(window, &width, &height);
  // Opened and closed for each line, so a reader sees it at once.
  if (FILE* log = std::fopen(static_cast<const char*>(file), "a")) {
    std::fprintf(log, "maximized=%d fullscreen=%d focused=%d size=%dx%d\n", (state & GDK_WINDOW_STATE_MAXIMIZED) != 0,
                 (state & GDK_WINDOW_STATE_FULLSCREEN) != 0, (state & GDK_WINDOW_STATE_FOCUSED) != 0, width,
                 height + static_cast<int>(shell::gtk::own_title_bar_height(window)));
    std::fclose(log);
  }
  return TRUE;
}

}  // namespace

void log_window_states_if_asked() {
  const char* file = std::getenv("ZELTIR_TEST_WINDOW_LOG");
  if (file == nullptr || *file == '\0') return;
  // The class first: its signals exist only once it is.
  g_type_class_unref(g_type_class_ref(GTK_TYPE_WINDOW));
  for (const char* signal : {"window-state-event", "size-allocate"}) {
    // The hooks keep the pointer from getenv, so the variable must not change while they are
    // installed.
    g_signal_add_emission_hook(g_signal_lookup(signal, GTK_TYPE_WIDGET), 0, log_state, const_cast<char*>(file),
                               nullptr);
  }
}

}  // namespace window_test
