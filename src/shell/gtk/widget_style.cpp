/*
 * Attaches CSS to one widget's own style context, so its rules do not match child widgets.
 */
#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {

void add_style(GtkWidget* widget, const char* css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context holds its own reference to the provider.
  g_object_unref(provider);
}

}  // namespace shell::gtk
