// The floor of the start-up benchmark (run.sh): the least any WebKitGTK
// program does to show a page. One window, one web view with the default
// context and settings, the URL from the command line; nothing else.
//   zeltir-startup-floor [--sandbox] URL [WIDTH HEIGHT]
// --sandbox turns the engine's sandbox on for the default context, so the
// sandbox's own cost can be told apart. WIDTH and HEIGHT size the web view,
// so it can be given the application's.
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
  const int sandbox = argc > 1 && strcmp(argv[1], "--sandbox") == 0;
  char** args = argv + sandbox;
  const int count = argc - sandbox;
  int width = 800;
  int height = 600;
  if (count == 4) {
    width = dimension(args[2]);
    height = dimension(args[3]);
  }
  if ((count != 2 && count != 4) || width < 0 || height < 0) {
    fprintf(stderr, "usage: zeltir-startup-floor [--sandbox] URL [WIDTH HEIGHT]\n");
    return 2;
  }
  gtk_init(NULL, NULL);
  if (sandbox) webkit_web_context_set_sandbox_enabled(webkit_web_context_get_default(), TRUE);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), args[1]);

  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
