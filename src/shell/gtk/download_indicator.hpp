// The download indicator: while downloads of the window run, a small box at
// the bottom right of the web view (the link bubble takes the left) with a
// row for each (download_row.hpp), the oldest at the top, and a line that
// counts those beyond the rows (download_rows.hpp); gone when the last one
// ends. It lies in the overlay above the view, as the loading bar does, so it
// changes neither the content's size nor the window's placement; clicks on
// the box itself stay with it.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/download_progress.hpp"
#include "shell/gtk/download_row.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/signal_connection.hpp"
#include "shell/window_texts.hpp"

namespace shell::gtk {

class DownloadIndicator {
 public:
  // Adds the indicator, hidden, to `overlay`.
  DownloadIndicator(GtkOverlay* overlay, DownloadIndicatorTexts texts);
  DownloadIndicator(const DownloadIndicator&) = delete;
  DownloadIndicator& operator=(const DownloadIndicator&) = delete;

  // Shows `download`, saved as `name`, until it finishes.
  void add(WebKitDownload* download, std::string name);
  // Keeps `item` sensitive only while a download is shown.
  void follow(GtkWidget* item);
  // Cancels the download the indicator names first, the oldest, in the top
  // row; the next one moves up then. Each row's own button cancels its own.
  void cancel_named();

 private:
  static void received(WebKitDownload* download, guint64 length, gpointer self);
  static void finished(WebKitDownload* download, gpointer self);
  // A download came or went: drawn at once.
  void changed();
  void draw();

  DownloadIndicatorTexts texts_;
  // One reference of ours, so the destructor may touch it after the window's destroy.
  GObjectPtr<GtkWidget> box_;
  GtkWidget* others_;  // the line that counts the downloads without a row
  GObjectPtr<GtkSizeGroup> names_;
  GObjectPtr<GtkSizeGroup> amounts_;
  GObjectPtr<GtkWidget> item_;  // the menu item that cancels, when the menu has it
  // One shown download: its row and what the indicator hears of it, which
  // the engine may keep after its end.
  struct Shown {
    std::unique_ptr<DownloadRow> row;
    SignalConnection received, finished;
  };
  // Oldest first, all of them; the rule shows the first. After the box, so
  // they go first.
  std::vector<Shown> rows_;
  RedrawPace pace_;
  MainLoopSource redraw_;  // a drawing that is due, while one is
};

}  // namespace shell::gtk
