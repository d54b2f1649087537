#include "shell/gtk/standard_items.hpp"

namespace shell::gtk {
namespace {

void show_about(GtkWindow* parent, const AboutDetails& about) {
  GtkWidget* dialog = gtk_about_dialog_new();
  gtk_about_dialog_set_program_name(GTK_ABOUT_DIALOG(dialog), about.identity->product_name.c_str());
  gtk_about_dialog_set_version(GTK_ABOUT_DIALOG(dialog), about.identity->version.c_str());
  if (about.icon) gtk_about_dialog_set_logo(GTK_ABOUT_DIALOG(dialog), about.icon);
  gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(dialog);
}

bool is_fullscreen(GtkWindow* window) {
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  return native && (gdk_window_get_state(native) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

void edit(GtkWebViewWindow& window, const char* command) {
  webkit_web_view_execute_editing_command(window.web_view(), command);
}

}  // namespace

void perform_standard_item(StandardItem item, GtkWebViewWindow& window, GApplication* app,
                           const AboutDetails& about) {
  GtkWindow* gtk_window = window.gtk_window();
  switch (item) {
    case StandardItem::About: return show_about(gtk_window, about);
    case StandardItem::Hide:
    case StandardItem::Minimize: return gtk_window_iconify(gtk_window);
    case StandardItem::Quit: return g_application_quit(app);
    case StandardItem::Undo: return edit(window, WEBKIT_EDITING_COMMAND_UNDO);
    case StandardItem::Redo: return edit(window, WEBKIT_EDITING_COMMAND_REDO);
    case StandardItem::Cut: return edit(window, WEBKIT_EDITING_COMMAND_CUT);
    case StandardItem::Copy: return edit(window, WEBKIT_EDITING_COMMAND_COPY);
    case StandardItem::Paste: return edit(window, WEBKIT_EDITING_COMMAND_PASTE);
    case StandardItem::SelectAll: return edit(window, WEBKIT_EDITING_COMMAND_SELECT_ALL);
    case StandardItem::Fullscreen:
      return is_fullscreen(gtk_window) ? gtk_window_unfullscreen(gtk_window) : gtk_window_fullscreen(gtk_window);
    case StandardItem::CloseWindow: return gtk_window_close(gtk_window);
    case StandardItem::HideOthers:
    case StandardItem::ShowAll: return;
  }
}

}  // namespace shell::gtk
