#include "shell/gtk/find_bar.hpp"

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
  heard_.emplace_back(instance, signal, G_CALLBACK(handler), this);
}

FindBar::FindBar(WebKitWebView* view, GtkAccelGroup* accelerators, FindBarTexts texts)
    : view_(view),
      finder_(webkit_web_view_get_find_controller(view)),
      accelerators_(GTK_ACCEL_GROUP(g_object_ref(accelerators))),
      texts_(std::move(texts)),
      bar_(GTK_WIDGET(g_object_ref_sink(gtk_search_bar_new()))),
      entry_(gtk_search_entry_new()),
      count_label_(gtk_label_new("")) {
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
  gtk_container_add(GTK_CONTAINER(row), count_label_);
  gtk_container_add(GTK_CONTAINER(row), close);
  gtk_container_add(GTK_CONTAINER(bar_.get()), row);
  gtk_search_bar_connect_entry(GTK_SEARCH_BAR(bar_.get()), GTK_ENTRY(entry_));
  gtk_widget_show_all(bar_.get());

  connect(entry_, "search-changed", +[](GtkSearchEntry*, FindBar* self) { self->search(); });
  connect(entry_, "activate", +[](GtkEntry*, FindBar* self) { self->step(true); });
  connect(entry_, "next-match", +[](GtkSearchEntry*, FindBar* self) { self->step(true); });
  connect(entry_, "previous-match", +[](GtkSearchEntry*, FindBar* self) { self->step(false); });
  // The page takes the primary selection when the restored search selects
  // a match, and the entry lets go of its own: until the user acts in the
  // entry, the restored text stays selected, so typing replaces it.
  connect(entry_, "notify::selection-bound", +[](GObject*, GParamSpec*, FindBar* self) {
    // Not within the clipboard's own callback, which the loss comes from.
    if (!self->keep_selected_ || self->reselect_.running()) return;
    self->reselect_.start_idle([self] {
      if (self->keep_selected_) gtk_editable_select_region(GTK_EDITABLE(self->entry_), 0, -1);
      return false;
    });
  });
  connect(entry_, "button-press-event", +[](GtkWidget*, GdkEventButton*, FindBar* self) -> gboolean {
    self->keep_selected_ = false;
    return FALSE;
  });
  connect(entry_, "key-press-event", +[](GtkWidget*, GdkEventKey* event, FindBar* self) -> gboolean {
    // The first key on the restored text acts on all of it, even if the
    // page took the selection a moment ago.
    if (self->keep_selected_ && !event->is_modifier) {
      self->keep_selected_ = false;
      gtk_editable_select_region(GTK_EDITABLE(self->entry_), 0, -1);
    }
    const bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter;
    if (!enter || (event->state & gtk_accelerator_get_default_mod_mask()) != GDK_SHIFT_MASK) return FALSE;
    self->step(false);
    return TRUE;
  });
  connect(previous, "clicked", +[](GtkButton*, FindBar* self) { self->step(false); });
  connect(next, "clicked", +[](GtkButton*, FindBar* self) { self->step(true); });
  connect(close, "clicked", +[](GtkButton*, FindBar* self) {
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(self->bar_.get()), FALSE);
  });
  connect(bar_.get(), "notify::search-mode-enabled", +[](GObject*, GParamSpec*, FindBar* self) {
    if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(self->bar_.get()))) self->closed();
  });
  // The engine answers every search, step and count in order; an answer to
  // a search that a newer one replaced is passed over.
  connect(finder_, "counted-matches", +[](WebKitFindController*, guint count, FindBar* self) {
    if (self->counts_due_ > 0) --self->counts_due_;
    if (self->counts_due_ > 0 || !self->counting_) return;
    self->count_ = count;
    self->show_count();
  });
  // The engine tells the number of matches, not which one it selected: the
  // bar counts the steps from the first, where a new search starts.
  connect(finder_, "found-text", +[](WebKitFindController*, guint, FindBar* self) {
    if (self->steps_due_.empty()) return;
    const auto step = self->steps_due_.front();
    self->steps_due_.pop_front();
    if (!step) return;
    self->position_ = find_position(*step, self->position_, self->count_.value_or(0));
    self->show_count();
  });
  connect(finder_, "failed-to-find-text", +[](WebKitFindController*, FindBar* self) {
    if (self->steps_due_.empty()) return;
    const auto step = self->steps_due_.front();
    self->steps_due_.pop_front();
    if (!step) return;
    self->position_ = 0;
    self->show_count();
  });
  // A new page while the bar is open is searched and counted anew.
  connect(view_, "load-changed", +[](WebKitWebView*, WebKitLoadEvent event, FindBar* self) {
    if (event == WEBKIT_LOAD_FINISHED && gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(self->bar_.get()))) self->search();
  });

  // Ctrl+G and F3 work from the page too.
  const auto add_key = [&](guint key, GdkModifierType mods, GCallback handler) {
    GClosure* closure = g_cclosure_new(handler, this, nullptr);
    gtk_accel_group_connect(accelerators_.get(), key, mods, GtkAccelFlags(0), closure);
    keys_.push_back(closure);
  };
  const auto to_next = G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType, FindBar* self) -> gboolean {
    self->step(true);
    return TRUE;
  });
  const auto to_previous = G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType, FindBar* self) -> gboolean {
    self->step(false);
    return TRUE;
  });
  add_key(GDK_KEY_g, GDK_CONTROL_MASK, to_next);
  add_key(GDK_KEY_g, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK), to_previous);
  add_key(GDK_KEY_F3, GdkModifierType(0), to_next);
  add_key(GDK_KEY_F3, GDK_SHIFT_MASK, to_previous);
}

FindBar::~FindBar() {
  for (GClosure* key : keys_) gtk_accel_group_disconnect(accelerators_.get(), key);
}

void FindBar::open() {
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_.get()), TRUE);
  // Closing emptied the entry; it comes back with the last search, selected,
  // so typing starts a new one.
  if (*gtk_entry_get_text(GTK_ENTRY(entry_)) == '\0' && !last_.empty()) {
    restored_ = true;
    gtk_entry_set_text(GTK_ENTRY(entry_), last_.c_str());
    keep_selected_ = true;
  }
  // Realized now, not with the bar's first frame, so that no key the user
  // types meanwhile goes to a widget that cannot take it.
  gtk_widget_realize(entry_);
  gtk_widget_grab_focus(entry_);
  gtk_editable_select_region(GTK_EDITABLE(entry_), 0, -1);
}

void FindBar::search() {
  const char* text = gtk_entry_get_text(GTK_ENTRY(entry_));
  count_.reset();
  position_ = 0;
  for (auto& due : steps_due_) due.reset();
  counting_ = text && *text;
  if (!counting_) {
    webkit_find_controller_search_finish(finder_);
    gtk_label_set_text(GTK_LABEL(count_label_), "");
    return;
  }
  last_ = text;
  steps_due_.push_back(FindStep::First);
  ++counts_due_;
  // From the top of the page, not from the selection (the last match), so
  // the match selected first is the first one; closing the bar unselected
  // the page already.
  if (!std::exchange(restored_, false)) unselect_page();
  // Counting first: a count after the search takes away the search's marks
  // on every match.
  webkit_find_controller_count_matches(finder_, text, kOptions, kMaxCount);
  webkit_find_controller_search(finder_, text, kOptions, kMaxCount);
}

void FindBar::step(bool forward) {
  if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar_.get()))) return open();
  const char* text = gtk_entry_get_text(GTK_ENTRY(entry_));
  if (!text || !*text) return;
  // Counted again first: the page may have removed matches (or added some)
  // since the search, and the engine answers the count before the step.
  if (counting_) {
    ++counts_due_;
    webkit_find_controller_count_matches(finder_, text, kOptions, kMaxCount);
  }
  steps_due_.push_back(forward ? FindStep::Next : FindStep::Previous);
  if (forward) {
    webkit_find_controller_search_next(finder_);
  } else {
    webkit_find_controller_search_previous(finder_);
  }
}

void FindBar::show_count() {
  if (!count_) return;
  std::string shown;
  if (*count_ > kMaxCount) {
    shown = texts_.more_matches(kMaxCount);
  } else if (*count_ > 0 && position_ > 0 && position_ <= *count_) {
    shown = texts_.position(position_, *count_);
  } else {
    shown = texts_.matches(*count_);
  }
  gtk_label_set_text(GTK_LABEL(count_label_), shown.c_str());
}

void FindBar::unselect_page() { webkit_web_view_execute_editing_command(view_, "Unselect"); }

void FindBar::closed() {
  webkit_find_controller_search_finish(finder_);
  restored_ = false;
  keep_selected_ = false;
  unselect_page();
  gtk_label_set_text(GTK_LABEL(count_label_), "");
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

}  // namespace shell::gtk
