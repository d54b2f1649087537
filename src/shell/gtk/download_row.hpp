// One running download in the download indicator: the file's name, how much
// of the whole is done and the time left, its progress bar, and a button
// that cancels it, named for a screen reader with the file's name.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "shell/download_progress.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/window_texts.hpp"

namespace shell::gtk {

class DownloadRow {
 public:
  // The row of `download`, saved as `name`; its name and amount columns keep
  // the widths of `names` and `amounts`, so that the rows line up.
  DownloadRow(WebKitDownload* download, const std::string& name, const DownloadIndicatorTexts& texts,
              GtkSizeGroup* names, GtkSizeGroup* amounts);
  // Takes the row out of the indicator.
  ~DownloadRow();
  DownloadRow(const DownloadRow&) = delete;
  DownloadRow& operator=(const DownloadRow&) = delete;

  GtkWidget* widget() const { return row_.get(); }
  WebKitDownload* download() const { return download_.get(); }
  // Whether the keyboard is on its button.
  bool focused() const { return gtk_widget_is_focus(cancel_.get()); }
  // Shows how far the download is at `now`.
  void draw(ProgressClock::time_point now, const DownloadIndicatorTexts& texts);

 private:
  GObjectPtr<WebKitDownload> download_;
  // Ours, as the button's, so the destructor may touch them after the window's destroy.
  GObjectPtr<GtkWidget> row_;
  GObjectPtr<GtkWidget> cancel_;
  GtkWidget* amount_;
  GtkWidget* bar_;
  RemainingTime remaining_;
};

}  // namespace shell::gtk
