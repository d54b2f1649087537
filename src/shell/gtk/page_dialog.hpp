// The dialogs a page asks for, as the core's PageDialogs counts them: the
// state is the window's, each shown dialog is counted open until it is
// answered or goes.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/page_dialogs.hpp"

namespace shell::gtk {

// Those of the window that holds `view`; a view in no window counts each
// dialog for itself.
std::shared_ptr<PageDialogs> page_dialogs_of(WebKitWebView* view);

// The box for no more dialogs of the page, added to `area`.
GtkWidget* add_mute_box(GtkWidget* area, const std::string& label);

// What becomes of one shown dialog of the page.
struct PageDialogAnswer {
  // The user answered with `response`; the dialog is destroyed after it.
  std::function<void(gint response)> answered;
  // It went unanswered: with its window, at the application's end, or taken away.
  std::function<void()> gone;
};

// Shows `dialog` as one of `dialogs`' page, with `mute_box` (or none): the
// first response answers it and destroys it, and the box is read then.
void show_page_dialog(const std::shared_ptr<PageDialogs>& dialogs, GtkWidget* dialog, GtkWidget* mute_box,
                      PageDialogAnswer answer);

}  // namespace shell::gtk
