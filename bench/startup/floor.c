// The floor of the start-up and idle benchmarks (run.sh): the least any
// WebKitGTK program does to show a page. One window, one web view with the
// default context and settings, the URL from the command line; nothing else.
//   zeltir-startup-floor [--sandbox] [--no-compositing] URL [WIDTH HEIGHT]
// --sandbox turns the engine's sandbox on for the default context, so the
// sandbox's own cost can be told apart; --no-compositing paints without
// accelerated compositing, as the application does on a machine without a
// GPU. WIDTH and HEIGHT size the web view, so it can be given the
// application's.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int dimension(const char* text) {
  char* end = NULL;
  const long value = strtol(text, &end, 10);
  return (*text && !*end && value > 0 && value <= 16384) ? (int)value : -1;
}

int main(int argc, char** argv) {
  int sandbox = 0;
  int no_compositing = 0;
  char** args = argv;
  int count = argc;
  for (; count > 1 && strncmp(args[1], "--", 2) == 0; ++args, --count) {
    if (strcmp(args[1], "--sandbox") == 0) {
      sandbox = 1;
    } else if (strcmp(args[1], "--no-compositing") == 0) {
      no_compositing = 1;
    } else {
      count = 0;
      break;
    }
  }
  int width = 800;
  int height = 600;
  if (count == 4) {
    width = dimension(args[2]);
    height = dimension(args[3]);
  }
  if ((count != 2 && count != 4) || width < 0 || height < 0) {
    fprintf(stderr, "usage: zeltir-startup-floor [--sandbox] [--no-compositing] URL [WIDTH HEIGHT]\n");
    return 2;
  }
  gtk_init(NULL, NULL);
  if (sandbox) webkit_web_context_set_sandbox_enabled(webkit_web_context_get_default(), TRUE);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  GtkWidget* view = webkit_web_view_new();
  if (no_compositing) {
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), args[1]);

  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
