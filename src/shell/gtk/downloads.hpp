// Downloads of the web views: asking the window's download hook, and writing
// so that a download never replaces a file (see DownloadTarget).
#pragma once

#include <webkit2/webkit2.h>

namespace shell::gtk {

// Connects to "download-started" of `context`. A download from a web view
// that belongs to no window, with an address that does not parse, or that
// its hook refuses is cancelled and reported no further; so is one the engine
// withdraws to load its redirect target as a page. Every other one ends in
// exactly one Finished event, Saved only when the file holds every byte the
// response announced and stands at its destination.
void watch_downloads(WebKitWebContext* context);

// For the end of the process: cancels the downloads still running, without
// Finished events, and removes their placeholders and private folders.
void end_downloads();

}  // namespace shell::gtk
