// The zoom of the application's web views: one level for all of them, kept
// for the run and, with a file, from one run to the next.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "shell/gtk/signal_connection.hpp"

namespace shell::gtk {

enum class ZoomChange { In, Out, Reset };

class PageZoom {
 public:
  // Starts at the level `file` holds; at 100 % without a file, or when it
  // holds no level.
  explicit PageZoom(std::optional<std::filesystem::path> file);
  PageZoom(const PageZoom&) = delete;
  PageZoom& operator=(const PageZoom&) = delete;

  // Gives `view` the level, and Ctrl with the mouse wheel zooms it.
  void attach(WebKitWebView* view);
  // Moves the level one step, or back to 100 %, in every attached view.
  void change(ZoomChange change);
  int percent() const { return percent_; }
  // Writes the level to the file, if it changed during the run.
  void save() const;

 private:
  static gboolean scrolled(GtkWidget* view, GdkEventScroll* event, gpointer self);
  static void view_gone(GtkWidget* view, gpointer self);
  void apply();

  // A view while it is there, and what we hear of it.
  struct Attached {
    WebKitWebView* view;
    SignalConnection scrolled, gone;
  };

  std::optional<std::filesystem::path> file_;
  int loaded_;
  int percent_;
  std::vector<Attached> views_;
  double wheel_ = 0;  // smooth-scroll distance not yet turned into a step
};

}  // namespace shell::gtk
