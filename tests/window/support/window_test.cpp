/*
 * Lets tests look into and operate the GTK windows of the running application. One part unwraps
 * shell windows to their GTK and WebKit objects, lists visible toplevels and searches widget
 * trees; another builds GDK key and pointer events and feeds them to GTK. Waiting is done by
 * spinning the main loop, which also delivers the asynchronous script results. The widgets handed
 * out are borrowed, so a test must not use them after their window is destroyed.
 */
#include "support/window_test.hpp"

#include "shell/gtk/web_view_window.hpp"

namespace window_test {
namespace {

shell::AppHandle& running() {
  static auto* handle = new shell::AppHandle;  // never destroyed: threads may outlive main
  return *handle;
}

void collect_buttons(GtkWidget* widget, std::vector<std::string>& labels) {
  if (GTK_IS_BUTTON(widget)) {
    if (const char* label = gtk_button_get_label(GTK_BUTTON(widget))) labels.emplace_back(label);
    // A button's own children are not searched. One without a label, such as an icon button, adds
    // nothing.
    return;
  }
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c; c = c->next) collect_buttons(GTK_WIDGET(c->data), labels);
    // Frees only the list; the widgets belong to their container.
    g_list_free(children);
  }
}

// The first widget at or below `widget`, depth first, for which `match` holds.
GtkWidget* find_first(GtkWidget* widget, const std::function<bool(GtkWidget*)>& match) {
  if (match(widget)) return widget;
  GtkWidget* found = nullptr;
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c && !found; c = c->next) found = find_first(GTK_WIDGET(c->data), match);
    g_list_free(children);
  }
  return found;
}

// A new event of `type` on `native` from `device`, marked as sent. gdk_event_new
// zeroes it, so its time is GDK_CURRENT_TIME; the caller fills in the rest.
GdkEvent* new_event(GdkEventType type, GdkWindow* native, GdkDevice* device) {
  GdkEvent* event = gdk_event_new(type);
  // gdk_event_free drops a reference to the window, so the event needs one of its own.
  event->any.window = GDK_WINDOW(g_object_ref(native));
  event->any.send_event = TRUE;
  gdk_event_set_device(event, device);
  return event;
}

// Hands the event to GTK as the display would, then frees it.
void deliver(GdkEvent* event) {
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// A key press and release of `keyval` on `native`, as the keyboard sends
// them, each handed to `hand_over`.
void send_key(GdkWindow* native, guint keyval, GdkModifierType modifiers, const std::function<void(GdkEvent*)>& hand_over) {
  // The native window must exist, so the widget has to be realized before a key is sent. hand_over
  // takes ownership of each event and has to free it.
  GdkDisplay* display = gdk_window_get_display(native);
  GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count);
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* event = new_event(type, native, keyboard);
    event->key.state = modifiers;
    event->key.keyval = keyval;
    // If no key of the layout produces keyval, count is 0 and both the keycode and the group are
    // sent as 0; keyval itself is still set.
    event->key.hardware_keycode = count > 0 ? static_cast<guint16>(keys[0].keycode) : 0;
    event->key.group = count > 0 ? static_cast<guint8>(keys[0].group) : 0;
    // The modifier keysyms lie in one block from Shift_L to Hyper_R: GDK_KEY_Control_L falls
    // inside it, GDK_KEY_a does not.
    event->key.is_modifier = keyval >= GDK_KEY_Shift_L && keyval <= GDK_KEY_Hyper_R;
    hand_over(event);
  }
  g_free(keys);
}

}  // namespace

// Has to run before a test uses app(), which returns a default-constructed handle until then.
void set_app(const shell::AppHandle& app) { running() = app; }

const shell::AppHandle& app() { return running(); }

WebKitWebView* web_view(shell::WebViewWindow* window) {
  // Null for a null window as well as for one of another implementation.
  auto* gtk = dynamic_cast<shell::gtk::GtkWebViewWindow*>(window);
  return gtk ? gtk->web_view() : nullptr;
}

GtkWindow* gtk_window(shell::WebViewWindow* window) {
  auto* gtk = dynamic_cast<shell::gtk::GtkWebViewWindow*>(window);
  return gtk ? gtk->gtk_window() : nullptr;
}

bool wait_until_loaded(WebKitWebView* view, std::chrono::milliseconds limit) {
  // Looks only at the present state, so the load must already have started: a view that is idle
  // passes at once.
  return spin_until([&] { return !webkit_web_view_is_loading(view); }, limit);
}

// Runs the script and spins the main loop until its result arrives. Both a script error and a
// timeout give an empty optional.
std::optional<std::string> evaluate(WebKitWebView* view, const std::string& script, std::chrono::milliseconds limit) {
  struct Answer {
    bool done = false;
    std::optional<std::string> value;
  };
  // Shared between this call and the callback, because the callback can still arrive after the
  // limit has passed and this function has returned.
  auto answer = std::make_shared<Answer>();
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        // Takes over the heap copy of the shared pointer made for the call, which frees it on both
        // the success and the error path.
        std::unique_ptr<std::shared_ptr<Answer>> held(static_cast<std::shared_ptr<Answer>*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value) {
          // Plain objects come back as JSON, everything else as JavaScript would turn it into a
          // string: an object with a = 1 gives {"a":1}, the array [1, 2] gives 1,2 and undefined
          // gives the word undefined.
          char* text = jsc_value_is_object(value) && !jsc_value_is_array(value) ? jsc_value_to_json(value, 0)
                                                                                : jsc_value_to_string(value);
          (*held)->value = text ? text : "";
          g_free(text);
          g_object_unref(value);
        } else {
          g_error_free(error);
        }
        (*held)->done = true;
      },
      new std::shared_ptr<Answer>(answer));
  spin_until([&] { return answer->done; }, limit);
  return answer->value;
}

std::vector<GtkWindow*> shown_toplevels() {
  std::vector<GtkWindow*> shown;
  GList* all = gtk_window_list_toplevels();
  for (GList* w = all; w; w = w->next) {
    // The type check leaves out popup windows, which GTK uses for menus and tooltips and also
    // lists as toplevels.
    if (gtk_widget_get_visible(GTK_WIDGET(w->data)) && gtk_window_get_window_type(GTK_WINDOW(w->data)) == GTK_WINDOW_TOPLEVEL) {
      shown.push_back(GTK_WINDOW(w->data));
    }
  }
  g_list_free(all);
  return shown;
}

std::vector<GtkMessageDialog*> message_dialogs() {
  std::vector<GtkMessageDialog*> dialogs;
  for (GtkWindow* w : shown_toplevels()) {
    if (GTK_IS_MESSAGE_DIALOG(w)) dialogs.push_back(GTK_MESSAGE_DIALOG(w));
  }
  return dialogs;
}

GtkAboutDialog* about_dialog() {
  GtkAboutDialog* about = nullptr;
  for (GtkWindow* w : shown_toplevels()) {
    // With several about dialogs open, the last one in GTK's list is returned.
    if (GTK_IS_ABOUT_DIALOG(w)) about = GTK_ABOUT_DIALOG(w);
  }
  return about;
}

DialogTexts texts(GtkMessageDialog* dialog) {
  DialogTexts t;
  if (const char* title = gtk_window_get_title(GTK_WINDOW(dialog))) t.title = title;
  gchar* message = nullptr;
  // g_object_get hands out a copy of the string, which is freed below.
  g_object_get(dialog, "text", &message, nullptr);
  if (message) t.message = message;
  g_free(message);
  collect_buttons(GTK_WIDGET(dialog), t.buttons);
  return t;
}

bool click_button(GtkDialog* dialog, const std::string& label) {
  GtkWidget* button = find_first(GTK_WIDGET(dialog), [&](GtkWidget* w) {
    if (!GTK_IS_BUTTON(w)) return false;
    const char* text = gtk_button_get_label(GTK_BUTTON(w));
    // Compares the whole label, including a mnemonic underscore: "OK" does not match a button
    // labelled "_OK".
    return text && label == text;
  });
  if (!button) return false;
  // The click's handlers run before this returns and may already have closed the dialog.
  gtk_button_clicked(GTK_BUTTON(button));
  return true;
}

GtkWidget* find_widget(GtkWidget* root, GType type) {
  // Also true for subclasses of type, so GTK_TYPE_BUTTON finds a toggle button.
  return find_first(root, [type](GtkWidget* w) { return G_TYPE_CHECK_INSTANCE_TYPE(w, type); });
}

GtkWidget* find_widget(GtkWidget* root, const std::function<bool(GtkWidget*)>& match) { return find_first(root, match); }

void press_key(GtkWindow* window, guint keyval, GdkModifierType modifiers) {
  // Goes through GTK's normal event dispatch, so a widget that holds a grab can receive the key
  // instead of the window.
  send_key(gtk_widget_get_window(GTK_WIDGET(window)), keyval, modifiers, deliver);
}

void press_key_past_grabs(GtkWidget* widget, guint keyval, GdkModifierType modifiers) {
  send_key(gtk_widget_get_window(widget), keyval, modifiers, [widget](GdkEvent* event) {
    // Emitted on the widget itself, without the dispatch that redirects events to a grab or passes
    // them on to parent widgets.
    gtk_widget_event(widget, event);
    gdk_event_free(event);
  });
}

void click_at(GtkWidget* widget, int x, int y, guint button, GdkModifierType modifiers) {
  // A widget without a GdkWindow of its own returns its parent's, and x and y then count from the
  // corner of that window.
  GdkWindow* native = gtk_widget_get_window(widget);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(native)));
  GdkEvent* motion = new_event(GDK_MOTION_NOTIFY, native, pointer);
  motion->motion.x = x;
  motion->motion.y = y;
  motion->motion.state = modifiers;
  // The pointer moves there first, so the widget knows the position before the button goes down.
  deliver(motion);
  // The release reports the button as held, as the display does.
  const auto held = static_cast<GdkModifierType>(GDK_BUTTON1_MASK << (button - 1));
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* event = new_event(type, native, pointer);
    event->button.x = x;
    event->button.y = y;
    event->button.button = button;
    // The mask for button 1 is bit 8, so button 3 shifts it by 2 to bit 10, GDK_BUTTON3_MASK. The
    // press carries the modifiers alone, because the state describes the moment before the event.
    event->button.state = type == GDK_BUTTON_RELEASE ? static_cast<GdkModifierType>(modifiers | held) : modifiers;
    deliver(event);
  }
}

}  // namespace window_test
