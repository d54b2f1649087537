// The window's own explanation of a page that ended, as the user sees it,
// and the short times the tests of ended and hung pages run with.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "shell/process_restarts.hpp"
#include "shell/unresponsive_page.hpp"

namespace app_test {

struct PageEndNotice {
  std::string heading;
  std::string text;
  std::string button;
  bool button_sensitive = false;
};

// The explanation the main window shows over its view; nothing when none is.
std::optional<PageEndNotice> page_end_notice();
// Its button, once it is shown and takes a click; null otherwise.
GtkButton* page_end_button();

// Gives the main window's page these times instead of the product's.
void use_page_times(const shell::UnresponsivePageTimes& unresponsive, const shell::RestartTimes& restarts = {});

}  // namespace app_test
