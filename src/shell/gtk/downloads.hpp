// Downloads of the web views: asking the window's download hook, and writing
// so that a download never replaces a file (see DownloadTarget).
#pragma once

#include <webkit2/webkit2.h>

#include <vector>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal_connection.hpp"

namespace shell::gtk {

// The downloads of one web context, from their start to their end; the shell
// creates it with the context and ends it before the context.
// Cancels a running download at the user's wish: its placeholder and private
// folder go, and it ends in a Finished event with Cancelled.
void cancel_download(WebKitDownload* download);

class Downloads {
 public:
  // Connects to "download-started" of `context`, which must outlive this. A
  // download from a web view that belongs to no window, with an address that
  // does not parse, or that its hook refuses is cancelled and reported no
  // further; so is one the engine withdraws to load its redirect target as a
  // page. Every other one ends in exactly one Finished event, Saved only when
  // the file holds every byte the response announced and stands at its
  // destination.
  explicit Downloads(WebKitWebContext* context);
  // Ends what still runs (end()).
  ~Downloads();
  Downloads(const Downloads&) = delete;
  Downloads& operator=(const Downloads&) = delete;

  // Cancels the downloads still running, without Finished events, and
  // removes their placeholders and private folders; one that starts from
  // then on is cancelled at once.
  void end();

 private:
  static void started(WebKitWebContext* context, WebKitDownload* download, gpointer self);

  // Between their start and their "finished" signal.
  std::vector<GObjectPtr<WebKitDownload>> running_;
  bool ended_ = false;
  SignalConnection started_;  // on the context
};

}  // namespace shell::gtk
