// The find bar of a window: a search bar above the web view with an entry,
// previous/next buttons and the number of matches. Enter and Ctrl+G go to
// the next match, Shift+Enter and Shift+Ctrl+G to the previous one, Esc
// closes the bar and clears the marks.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <vector>

#include "shell/window_texts.hpp"

namespace shell::gtk {

class FindBar {
 public:
  // Puts its Ctrl+G keys into `accelerators`, the window's group.
  FindBar(WebKitWebView* view, GtkAccelGroup* accelerators, FindBarTexts texts);
  ~FindBar();
  FindBar(const FindBar&) = delete;
  FindBar& operator=(const FindBar&) = delete;

  // The bar, to be packed above the view; owned by the window once packed.
  GtkWidget* widget() const { return bar_; }
  // Shows the bar with its entry focused; it opens empty, as closing it
  // clears it.
  void open();

 private:
  void search();
  void step(bool forward);
  void closed();
  // Connects `handler` with this bar as its data, until the bar goes.
  template <typename F>
  void connect(gpointer instance, const char* signal, F* handler);

  WebKitWebView* view_;
  WebKitFindController* finder_;
  GtkAccelGroup* accelerators_;
  std::vector<GClosure*> keys_;  // in accelerators_
  std::vector<GObject*> connected_;  // one reference each
  FindBarTexts texts_;
  GtkWidget* bar_;
  GtkWidget* entry_;
  GtkWidget* count_;
};

}  // namespace shell::gtk
