/*
 * Writes window state changes to a file through a GLib emission hook. The hook sits on the signal
 * as GtkWidget declares it, so one installation covers windows created later, and log_state picks
 * out the application windows.
 */
#include "support/window_state_log.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace window_test {

namespace {

gboolean log_state(GSignalInvocationHint*, guint count, const GValue* values, gpointer file) {
  GObject* widget = count > 1 ? G_OBJECT(g_value_get_object(&values[0])) : nullptr;
  if (!GTK_IS_APPLICATION_WINDOW(widget)) return TRUE;
  const auto* event = static_cast<const GdkEventWindowState*>(g_value_get_boxed(&values[1]));
  const GdkWindowState state = event->new_window_state;
  // Opened and closed for each line, so another process can read it at once.
  if (FILE* log = std::fopen(static_cast<const char*>(file), "a")) {
    std::fprintf(log, "maximized=%d fullscreen=%d focused=%d\n", (state & GDK_WINDOW_STATE_MAXIMIZED) != 0,
                 (state & GDK_WINDOW_STATE_FULLSCREEN) != 0, (state & GDK_WINDOW_STATE_FOCUSED) != 0);
    std::fclose(log);
  }
  // TRUE keeps the hook installed; FALSE would remove it after this emission.
  return TRUE;
}

}  // namespace

void log_window_states_if_asked() {
  // The hook keeps this pointer into the environment, so the variable must stay unchanged
  // afterwards.
  const char* file = std::getenv("ZELTIR_TEST_WINDOW_LOG");
  if (file == nullptr || *file == '\0') return;
  // The class first: its signals exist only once it is.
  g_type_class_unref(g_type_class_ref(GTK_TYPE_WINDOW));
  g_signal_add_emission_hook(g_signal_lookup("window-state-event", GTK_TYPE_WIDGET), 0, log_state,
                             const_cast<char*>(file), nullptr);
}

}  // namespace window_test
