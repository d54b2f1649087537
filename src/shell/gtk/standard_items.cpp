/*
 * Carries out a chosen menu item on one window. A single switch passes it to the window, its web
 * view, the shared zoom or the application. Editing items take one more step: the focused widget
 * decides whether a text entry or the page receives them. The about dialog is built here and then
 * lives on its own until it is answered or its parent goes.
 */
#include "shell/gtk/standard_items.hpp"

#include "shell/gtk/dialog_placement.hpp"
#include "shell/gtk/history.hpp"
#include "shell/gtk/quit.hpp"
#include "shell/gtk/stop_loading.hpp"

namespace shell::gtk {
namespace {

void show_about(GtkWindow* parent, const AboutDetails& about, GApplication* app) {
  // `identity` is followed unchecked, so it must not be null; the icon may be.
  const Identity& identity = *about.identity;
  GtkWidget* dialog = gtk_about_dialog_new();
  auto* shown = GTK_ABOUT_DIALOG(dialog);
  gtk_about_dialog_set_program_name(shown, identity.product_name.c_str());
  gtk_about_dialog_set_version(shown, identity.version.c_str());
  gtk_about_dialog_set_comments(shown, identity.description.c_str());
  gtk_about_dialog_set_website(shown, identity.website.c_str());
  gtk_about_dialog_set_website_label(shown, identity.website.c_str());  // the address, not a word in some language
  gtk_about_dialog_set_copyright(shown, identity.copyright.c_str());
  if (about.icon) gtk_about_dialog_set_logo(shown, about.icon);
  // Not modal, and the application's, as the message dialogs (see new_message_dialog).
  gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
  gtk_window_set_application(GTK_WINDOW(dialog), gtk_window_get_application(parent));
  add_quit_key(GTK_WINDOW(dialog), app);
  // The dialog doesn't block its parent, so the window can close first and then takes the dialog
  // with it.
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
  place_over_parent(GTK_WINDOW(dialog));
  // Named like its menu item, not in the toolkit's words; after the name
  // and version, which set the toolkit's title.
  gtk_window_set_title(GTK_WINDOW(dialog), about.title.c_str());
  // Closing a GtkDialog, with Escape too, emits "response". Whichever response it is, the dialog
  // is destroyed, so each About builds a new one.
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(dialog);
}

// Reads the state from the native window instead of a flag of our own, so a change made by the
// window manager counts too. Before the window is realized there is no native window, and the
// answer is false.
bool is_fullscreen(GtkWindow* window) {
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  return native && (gdk_window_get_state(native) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

// The editing items act where the keyboard focus is: the find bar's entry,
// or else the page.
void edit(GtkWebViewWindow& window, StandardItem item, const char* command) {
  GtkWidget* focus = gtk_window_get_focus(window.gtk_window());
  // With no focus at all `focus` is null, the type check is false, and the command goes to the
  // page.
  if (!GTK_IS_EDITABLE(focus)) return webkit_web_view_execute_editing_command(window.web_view(), command);
  auto* entry = GTK_EDITABLE(focus);
  switch (item) {
    case StandardItem::Cut: return gtk_editable_cut_clipboard(entry);
    case StandardItem::Copy: return gtk_editable_copy_clipboard(entry);
    case StandardItem::Paste: return gtk_editable_paste_clipboard(entry);
    // An end of -1 stands for the end of the text, whatever its length.
    case StandardItem::SelectAll: return gtk_editable_select_region(entry, 0, -1);
    // Undo and Redo end here: with an entry focused they do nothing, and do not fall through to
    // the page.
    default: return;  // an entry keeps no history of its own here
  }
}

}  // namespace

// `context.zoom` is followed unchecked by the zoom items, so it must be set before one of them is
// chosen.
void perform_standard_item(StandardItem item, GtkWebViewWindow& window, const StandardItemContext& context) {
  GtkWindow* gtk_window = window.gtk_window();
  switch (item) {
    case StandardItem::About: return show_about(gtk_window, context.about, context.app);
    case StandardItem::Print: return window.print_page();
    case StandardItem::Quit: return quit_through_dialogs(context.app);
    case StandardItem::Undo: return edit(window, item, WEBKIT_EDITING_COMMAND_UNDO);
    case StandardItem::Redo: return edit(window, item, WEBKIT_EDITING_COMMAND_REDO);
    case StandardItem::Cut: return edit(window, item, WEBKIT_EDITING_COMMAND_CUT);
    case StandardItem::Copy: return edit(window, item, WEBKIT_EDITING_COMMAND_COPY);
    case StandardItem::Paste: return edit(window, item, WEBKIT_EDITING_COMMAND_PASTE);
    case StandardItem::SelectAll: return edit(window, item, WEBKIT_EDITING_COMMAND_SELECT_ALL);
    case StandardItem::Find: return window.find_bar().open();
    case StandardItem::Back: return step_history(window.web_view(), HistoryStep::Back);
    case StandardItem::Forward: return step_history(window.web_view(), HistoryStep::Forward);
    case StandardItem::StopLoading: return stop_loading(window.web_view());
    case StandardItem::CancelDownload: return window.cancel_download();
    case StandardItem::ZoomIn: return context.zoom->change(ZoomChange::In);
    case StandardItem::ZoomOut: return context.zoom->change(ZoomChange::Out);
    case StandardItem::ZoomReset: return context.zoom->change(ZoomChange::Reset);
    case StandardItem::Minimize: return gtk_window_iconify(gtk_window);
    case StandardItem::Fullscreen:
      // The state is read afresh at each call: a fullscreen window is restored, any other one
      // fills the screen.
      return is_fullscreen(gtk_window) ? gtk_window_unfullscreen(gtk_window) : gtk_window_fullscreen(gtk_window);
    // Sends the window a delete event, as its title bar's close button does, so a handler of that
    // event can still keep it open. The event is sent from the main loop, after this call has
    // returned.
    case StandardItem::CloseWindow: return gtk_window_close(gtk_window);
  }
}

}  // namespace shell::gtk
