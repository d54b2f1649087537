// The find bar of a window: a search bar above the web view with an entry,
// previous/next buttons and where the search stands ("2 von 5"). The engine
// marks every match. Enter, Ctrl+G and F3 go to the next match, Shift+Enter,
// Shift+Ctrl+G and Shift+F3 to the previous one, Esc closes the bar and
// clears the marks.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "shell/find_position.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/signal_connection.hpp"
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
  GtkWidget* widget() const { return bar_.get(); }
  // Shows the bar with its entry focused and the last search selected in it.
  void open();

 private:
  void search();
  void step(bool forward);
  void show_count();
  void unselect_page();
  void closed();
  // Connects `handler` with this bar as its data, until the bar goes.
  template <typename F>
  void connect(gpointer instance, const char* signal, F* handler);

  WebKitWebView* view_;
  WebKitFindController* finder_;
  GObjectPtr<GtkAccelGroup> accelerators_;
  std::vector<GClosure*> keys_;  // in accelerators_
  FindBarTexts texts_;
  GObjectPtr<GtkWidget> bar_;
  GtkWidget* entry_;
  GtkWidget* count_label_;
  std::string last_;  // the last text searched for
  bool restored_ = false;       // the entry holds last_ again, not yet searched for
  bool keep_selected_ = false;  // ... and the user has not acted in it since
  MainLoopSource reselect_;     // selects it again, while that is due
  // What the engine's answers still due are to: the first match of a new
  // search, a step, or (nothing) a search that a newer one replaced.
  std::deque<std::optional<FindStep>> steps_due_;
  unsigned counts_due_ = 0;
  bool counting_ = false;  // the last count asked for is of the current search
  std::optional<unsigned> count_;  // of the current search, once counted
  unsigned position_ = 0;          // of the selected match, from 1; 0 for none
  // On the view, the finder and the bar's widgets, which go with the window
  // after us; last, so they go first.
  std::vector<SignalConnection> heard_;
};

}  // namespace shell::gtk
