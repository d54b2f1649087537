// The window-state store for GTK 3 windows. Main thread only.
//
// Sizes and places are handed to the store in physical pixels (GTK's logical
// pixels times the scale factor). On X11 the frame's place comes from the
// window manager's frame extents. Under Wayland a client cannot learn or set
// its place: size, maximized and full screen still apply, positions do not.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "shell/window_state.hpp"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace shell::gtk {

class GtkWindowState {
 public:
  // Loads the file.
  GtkWindowState(std::filesystem::path file, unsigned properties);
  // Disconnects from the windows that are still alive.
  ~GtkWindowState();
  GtkWindowState(const GtkWindowState&) = delete;
  GtkWindowState& operator=(const GtkWindowState&) = delete;

  // Restores the window and shows it, then watches its moves, resizes and
  // close request, and writes the file once a move or resize (maximizing
  // and full screen included) has settled:
  // a lost display ends the process at once on X11 and on Wayland, with no
  // moment left to save. Call once, right after the window is built and
  // before it is shown. A full screen that the page of `view` (when given)
  // asks for is not remembered as the window's.
  void attach(GtkWindow* window, const std::string& label, WebKitWebView* view = nullptr);

  // Refreshes the entries from the attached windows that still exist, then
  // writes the file. A failure is dropped.
  void save();

  // Whether the store's last look at each attached window (it looks once a
  // window has been still for a moment) saw it as it is now, so that tests
  // wait for that rather than for a time.
  bool settled_for_testing() const;

 private:
  class Attached;
  WindowStateStore store_;
  std::map<std::string, std::unique_ptr<Attached>, std::less<>> windows_;
};

}  // namespace shell::gtk
