// The find bar of a window: a search bar above the web view with an entry,
// previous/next buttons and where the search stands ("2 von 5"). The engine
// marks every match. Enter, Ctrl+G and F3 go to the next match, Shift+Enter,
// Shift+Ctrl+G and Shift+F3 to the previous one, Esc closes the bar and
// clears the marks.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>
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
  // Shows the bar with its entry focused and the last search selected in it.
  void open();

 private:
  void search();
  void step(bool forward);
  void show_count();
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
  GtkWidget* count_label_;
  std::string last_;  // the last text searched for
  // What the engine reports next: the first match of a new search, or a step.
  enum class Step { First, Next, Previous } pending_ = Step::First;
  std::optional<unsigned> count_;  // of the current search, once counted
  unsigned position_ = 0;          // of the selected match, from 1; 0 for none
};

}  // namespace shell::gtk
