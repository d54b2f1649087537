/*
 * Puts a style sheet on one widget's own style context, so its child widgets do not get the rules.
 */
#include "shell/gtk/widget_style.hpp"

#include "shell/gtk/glib_ptr.hpp"

namespace shell::gtk {

void add_style(GtkWidget* widget, const char* css) {
  const GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), css, -1, nullptr);
  // The context takes its own reference, so the provider outlives `provider`.
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace shell::gtk
