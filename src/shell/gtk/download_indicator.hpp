// The download indicator: while downloads of the window run, a small box at
// the bottom right of the web view (the link bubble takes the left) names the
// file and shows how far it is, gone when the last one ends. It lies in the overlay above the view, as the
// loading bar does, so it changes neither the content's size nor the
// window's placement, and clicks pass through it to the page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "shell/window_texts.hpp"

namespace shell::gtk {

class DownloadIndicator {
 public:
  // Adds the indicator, hidden, to `overlay`.
  DownloadIndicator(GtkOverlay* overlay, DownloadIndicatorTexts texts);
  // Lets go of the downloads still shown.
  ~DownloadIndicator();
  DownloadIndicator(const DownloadIndicator&) = delete;
  DownloadIndicator& operator=(const DownloadIndicator&) = delete;

  // Shows `download`, saved as `name`, until it finishes.
  void add(WebKitDownload* download, std::string name);

 private:
  struct Shown {
    WebKitDownload* download;  // one reference of ours
    std::string name;
  };
  static void received(WebKitDownload* download, guint64 length, gpointer self);
  static void finished(WebKitDownload* download, gpointer self);
  void update();

  DownloadIndicatorTexts texts_;
  GtkWidget* box_;  // one reference of ours, so the destructor may touch it after the window's destroy
  GtkWidget* label_;
  GtkWidget* bar_;
  std::vector<Shown> shown_;  // oldest first
};

}  // namespace shell::gtk
