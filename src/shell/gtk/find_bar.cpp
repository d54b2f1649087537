#include "shell/gtk/find_bar.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "shell/gtk/accessible_name.hpp"

namespace shell::gtk {
namespace {

constexpr auto kOptions = static_cast<guint32>(WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND);
// Counting stops here; the engine reports more as G_MAXUINT.
constexpr guint kMaxCount = 1000;

GtkWidget* icon_button(const char* icon, const std::string& name) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon, GTK_ICON_SIZE_BUTTON);
  gtk_widget_set_tooltip_text(button, name.c_str());
  set_accessible_name(button, name);
  return button;
}

}  // namespace

template <typename F>
void FindBar::connect(gpointer instance, const char* signal, F* handler) {
  auto* object = G_OBJECT(instance);
  if (std::find(connected_.begin(), connected_.end(), object) == connected_.end()) {
    connected_.push_back(G_OBJECT(g_object_ref(object)));
  }
  g_signal_connect(object, signal, G_CALLBACK(handler), this);
}

FindBar::FindBar(WebKitWebView* view, GtkAccelGroup* accelerators, FindBarTexts texts)
    : view_(view),
      finder_(webkit_web_view_get_find_controller(view)),
      accelerators_(GTK_ACCEL_GROUP(g_object_ref(accelerators))),
      texts_(std::move(texts)),
      bar_(GTK_WIDGET(g_object_ref_sink(gtk_search_bar_new()))),
      entry_(gtk_search_entry_new()),
      count_(gtk_label_new("")) {
  gtk_entry_set_placeholder_text(GTK_ENTRY(entry_), texts_.placeholder.c_str());
  gtk_entry_set_width_chars(GTK_ENTRY(entry_), 30);
  set_accessible_name(entry_, texts_.placeholder);
  GtkWidget* previous = icon_button("go-up-symbolic", texts_.previous);
  GtkWidget* next = icon_button("go-down-symbolic", texts_.next);
  // The search bar's own close button cannot be named: the bar gets ours.
  GtkWidget* close = icon_button("window-close-symbolic", texts_.close);
  gtk_button_set_relief(GTK_BUTTON(close), GTK_RELIEF_NONE);
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_style_context_add_class(gtk_widget_get_style_context(buttons), GTK_STYLE_CLASS_LINKED);
  gtk_container_add(GTK_CONTAINER(buttons), previous);
  gtk_container_add(GTK_CONTAINER(buttons), next);
  gtk_container_add(GTK_CONTAINER(row), entry_);
  gtk_container_add(GTK_CONTAINER(row), buttons);
  gtk_container_add(GTK_CONTAINER(row), count_);
  gtk_container_add(GTK_CONTAINER(row), close);
  gtk_container_add(GTK_CONTAINER(bar_), row);
  gtk_search_bar_connect_entry(GTK_SEARCH_BAR(bar_), GTK_ENTRY(entry_));
  gtk_widget_show_all(bar_);

  connect(entry_, "search-changed", +[](GtkSearchEntry*, FindBar* self) { self->search(); });
  connect(entry_, "activate", +[](GtkEntry*, FindBar* self) { self->step(true); });
  connect(entry_, "next-match", +[](GtkSearchEntry*, FindBar* self) { self->step(true); });
  connect(entry_, "previous-match", +[](GtkSearchEntry*, FindBar* self) { self->step(false); });
  connect(entry_, "key-press-event", +[](GtkWidget*, GdkEventKey* event, FindBar* self) -> gboolean {
    const bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter;
    if (!enter || (event->state & gtk_accelerator_get_default_mod_mask()) != GDK_SHIFT_MASK) return FALSE;
    self->step(false);
    return TRUE;
  });
  connect(previous, "clicked", +[](GtkButton*, FindBar* self) { self->step(false); });
  connect(next, "clicked", +[](GtkButton*, FindBar* self) { self->step(true); });
  connect(close, "clicked", +[](GtkButton*, FindBar* self) {
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(self->bar_), FALSE);
  });
  connect(bar_, "notify::search-mode-enabled", +[](GObject*, GParamSpec*, FindBar* self) {
    if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(self->bar_))) self->closed();
  });
  connect(finder_, "counted-matches", +[](WebKitFindController*, guint count, FindBar* self) {
    const std::string shown = count > kMaxCount ? self->texts_.more_matches(kMaxCount) : self->texts_.matches(count);
    gtk_label_set_text(GTK_LABEL(self->count_), shown.c_str());
  });
  connect(finder_, "failed-to-find-text", +[](WebKitFindController*, FindBar* self) {
    gtk_label_set_text(GTK_LABEL(self->count_), self->texts_.matches(0).c_str());
  });
  // A new page while the bar is open is searched and counted anew.
  connect(view_, "load-changed", +[](WebKitWebView*, WebKitLoadEvent event, FindBar* self) {
    if (event == WEBKIT_LOAD_FINISHED && gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(self->bar_))) self->search();
  });

  // Ctrl+G works from the page too.
  const auto add_key = [&](GdkModifierType mods, GCallback handler) {
    GClosure* closure = g_cclosure_new(handler, this, nullptr);
    gtk_accel_group_connect(accelerators_, GDK_KEY_g, mods, GtkAccelFlags(0), closure);
    keys_.push_back(closure);
  };
  add_key(GDK_CONTROL_MASK,
          G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType, FindBar* self) -> gboolean {
            self->step(true);
            return TRUE;
          }));
  add_key(GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK),
          G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType, FindBar* self) -> gboolean {
            self->step(false);
            return TRUE;
          }));
}

FindBar::~FindBar() {
  for (GClosure* key : keys_) gtk_accel_group_disconnect(accelerators_, key);
  g_object_unref(accelerators_);
  for (GObject* object : connected_) {
    g_signal_handlers_disconnect_by_data(object, this);
    g_object_unref(object);
  }
  g_object_unref(bar_);
}

void FindBar::open() {
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), TRUE);
  // Realized now, not with the bar's first frame, so that no key the user
  // types meanwhile goes to a widget that cannot take it.
  gtk_widget_realize(entry_);
  gtk_widget_grab_focus(entry_);
}

void FindBar::search() {
  const char* text = gtk_entry_get_text(GTK_ENTRY(entry_));
  if (!text || !*text) {
    webkit_find_controller_search_finish(finder_);
    gtk_label_set_text(GTK_LABEL(count_), "");
    return;
  }
  webkit_find_controller_search(finder_, text, kOptions, kMaxCount);
  webkit_find_controller_count_matches(finder_, text, kOptions, kMaxCount);
}

void FindBar::step(bool forward) {
  if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar_))) return open();
  const char* text = gtk_entry_get_text(GTK_ENTRY(entry_));
  if (!text || !*text) return;
  if (forward) {
    webkit_find_controller_search_next(finder_);
  } else {
    webkit_find_controller_search_previous(finder_);
  }
}

void FindBar::closed() {
  webkit_find_controller_search_finish(finder_);
  gtk_label_set_text(GTK_LABEL(count_), "");
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

}  // namespace shell::gtk
