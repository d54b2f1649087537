/*
 * Builds a box laid over the page in a GtkOverlay and switches it between shown and hidden.
 * Showing it sets the text for the reason, enables the button and focuses it; the click handler
 * only calls the reload hook and leaves the notice up. Hiding gives the focus back to the
 * overlay's main child. The box's own visibility is the only record of whether the notice is up.
 */
#include "shell/gtk/page_end_notice.hpp"

#include <utility>

#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

// The page is gone: the notice takes its whole place, in the window's colours.
constexpr const char* kStyle = "box.page-end { background-color: @theme_base_color; }";

const std::string& explanation(const PageEndTexts& texts, PageEnd why) {
  switch (why) {
    case PageEnd::Crashed: return texts.crashed;
    case PageEnd::MemoryLimit: return texts.memory_limit;
    case PageEnd::EndedByUser: return texts.ended_by_user;
  }
  // Only a value outside the listed ones gets here; it reads as a crash.
  return texts.crashed;
}

GtkWidget* heading_label(const std::string& text) {
  GtkWidget* heading = gtk_label_new(nullptr);
  // Escaped, so that a heading such as "A & B" shows as written instead of breaking the markup.
  gchar* markup = g_markup_printf_escaped("<span size='x-large' weight='bold'>%s</span>", text.c_str());
  gtk_label_set_markup(GTK_LABEL(heading), markup);
  g_free(markup);
  return heading;
}

}  // namespace

// The button's label is read from `texts_`, as the parameter has been moved from by then; this
// relies on `texts_` being declared before `button_`.
PageEndNotice::PageEndNotice(GtkOverlay* overlay, PageEndTexts texts, std::function<void()> on_reload)
    : texts_(std::move(texts)),
      on_reload_(std::move(on_reload)),
      notice_(GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 12)))),
      text_(gtk_label_new(nullptr)),
      button_(gtk_button_new_with_label(texts_.reload.c_str())) {
  gtk_style_context_add_class(gtk_widget_get_style_context(notice_.get()), "page-end");
  add_style(notice_.get(), kStyle);
  GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_halign(content, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(content, GTK_ALIGN_CENTER);
  gtk_widget_set_vexpand(content, TRUE);
  gtk_label_set_line_wrap(GTK_LABEL(text_), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(text_), 60);
  gtk_label_set_justify(GTK_LABEL(text_), GTK_JUSTIFY_CENTER);
  gtk_widget_set_halign(button_, GTK_ALIGN_CENTER);
  gtk_box_pack_start(GTK_BOX(content), heading_label(texts_.heading), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(content), text_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(content), button_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(notice_.get()), content, TRUE, TRUE, 0);
  gtk_widget_show_all(content);
  gtk_widget_set_no_show_all(notice_.get(), TRUE);  // shown by an end only
  clicked_ = SignalConnection(button_, "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                                auto* notice = static_cast<PageEndNotice*>(self);
                                if (notice->on_reload_) notice->on_reload_();
                              }),
                              this);
  gtk_overlay_add_overlay(overlay, notice_.get());
  // Under what else lies over the page: the download indicator stays in sight.
  gtk_overlay_reorder_overlay(overlay, notice_.get(), 0);
}

void PageEndNotice::show(PageEnd why) {
  gtk_label_set_text(GTK_LABEL(text_), explanation(texts_, why).c_str());
  // An earlier load may have left the button disabled, and an insensitive button cannot take the
  // focus below.
  set_waiting(false);
  gtk_widget_show(notice_.get());
  gtk_widget_grab_focus(button_);
}

void PageEndNotice::set_waiting(bool waiting) { gtk_widget_set_sensitive(button_, !waiting); }

void PageEndNotice::hide() {
  // Without this check, hiding a notice that is not up would pull the focus to the page from
  // wherever it is.
  if (!shown()) return;
  gtk_widget_hide(notice_.get());
  // The keys go to the page again, as before the end.
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(gtk_widget_get_parent(notice_.get())));
  if (view) gtk_widget_grab_focus(view);
}

bool PageEndNotice::shown() const { return gtk_widget_get_visible(notice_.get()); }

}  // namespace shell::gtk
