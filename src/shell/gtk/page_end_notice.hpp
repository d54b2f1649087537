// The window's own explanation of a page that ended: without its web process
// the view shows nothing, and starting one for an explanation page is a
// launch the engine would not survive if that process died at once. It lies
// over the view, names why the page ended, and its button loads the page
// again.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal_connection.hpp"

#include "shell/window.hpp"
#include "shell/window_texts.hpp"

namespace shell::gtk {

class PageEndNotice {
 public:
  // Hidden until shown; `on_reload` runs on the button.
  PageEndNotice(GtkOverlay* overlay, PageEndTexts texts, std::function<void()> on_reload);
  PageEndNotice(const PageEndNotice&) = delete;
  PageEndNotice& operator=(const PageEndNotice&) = delete;

  // Shows why the page ended, with the button focused, so that Return
  // loads the page again.
  void show(PageEnd why);
  // While a load waits to start, the button takes no second one.
  void set_waiting(bool waiting);
  void hide();
  bool shown() const;

 private:
  PageEndTexts texts_;
  std::function<void()> on_reload_;
  GObjectPtr<GtkWidget> notice_;
  GtkWidget* text_;
  GtkWidget* button_;
  SignalConnection clicked_;  // the button may outlive us; last, so it goes first
};

}  // namespace shell::gtk
