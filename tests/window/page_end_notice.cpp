/*
 * Finds the box with the style class "page-end" in the main window and hands its texts and button
 * to tests, searching the widget tree afresh on each call.
 */
#include "page_end_notice.hpp"

#include <vector>

#include "app_window.hpp"
#include "shell/gtk/web_view_window.hpp"
#include "support/window_test.hpp"

namespace app_test {
namespace {

GtkWidget* shown_notice() {
  GtkWidget* notice = window_test::find_widget(GTK_WIDGET(main_window()), [](GtkWidget* widget) {
    return GTK_IS_BOX(widget) && gtk_style_context_has_class(gtk_widget_get_style_context(widget), "page-end");
  });
  // A notice that exists but is not mapped counts as absent.
  return notice && gtk_widget_get_mapped(notice) ? notice : nullptr;
}

}  // namespace

std::optional<PageEndNotice> page_end_notice() {
  GtkWidget* notice = shown_notice();
  if (!notice) return std::nullopt;
  std::vector<std::string> labels;
  // The callback returns false for every widget, so the search never stops early and visits the
  // whole notice; a button's own caption is skipped.
  window_test::find_widget(notice, [&](GtkWidget* widget) {
    if (GTK_IS_LABEL(widget) && !GTK_IS_BUTTON(gtk_widget_get_parent(widget))) {
      labels.emplace_back(gtk_label_get_text(GTK_LABEL(widget)));
    }
    return false;
  });
  auto* button = GTK_BUTTON(window_test::find_widget(notice, GTK_TYPE_BUTTON));
  PageEndNotice seen;
  // Order decides: the first label is the heading, the second the text, further ones are ignored.
  if (labels.size() > 0) seen.heading = labels[0];
  if (labels.size() > 1) seen.text = labels[1];
  if (button) {
    seen.button = gtk_button_get_label(button);
    seen.button_sensitive = gtk_widget_is_sensitive(GTK_WIDGET(button));
  }
  return seen;
}

// Null also for an insensitive button, which page_end_notice() still reports.
GtkButton* page_end_button() {
  GtkWidget* notice = shown_notice();
  GtkWidget* button = notice ? window_test::find_widget(notice, GTK_TYPE_BUTTON) : nullptr;
  return button && gtk_widget_is_sensitive(button) ? GTK_BUTTON(button) : nullptr;
}

void use_page_times(const shell::UnresponsivePageTimes& unresponsive, const shell::RestartTimes& restarts) {
  shell::gtk::GtkWebViewWindow::of(main_view())->set_page_times_for_testing(unresponsive, restarts);
}

}  // namespace app_test
