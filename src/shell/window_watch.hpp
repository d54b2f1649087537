// Watching one window for the window-state store, from its restore on. A
// toolkit carries out the restore's requests after restore() has returned,
// and the window manager answers each request, and each change the user
// makes, with a burst of configure events, some with passing frame places
// (on maximizing, openbox drops the borders before it moves the window, and
// the events come in separate reads). So the window is looked at only once
// it has been still for a moment, and its geometry then is what counts. The
// watch decides when the restore has settled (until then the window's
// changes are the restore's own and are not recorded), what a look records,
// and what the backend asks of the window meanwhile. The backend forwards
// its window's events and does what each answer says. Main thread only.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "shell/window.hpp"
#include "shell/window_state.hpp"

namespace shell {

// How long a window must be without events before it is looked at.
inline constexpr std::chrono::milliseconds kWindowQuietTime{100};

// A change of the window's state, as the window manager reports it.
struct WindowStateChange {
  bool maximized = false;   // now
  bool fullscreen = false;  // now
  bool maximized_or_fullscreen_changed = false;
};

// The window once it has been still: its frame's top left in physical
// pixels; its content size, and the largest content size the screen has
// room for beside the window's frame, in the toolkit's (logical) pixels,
// `scale` physical pixels each.
struct WindowLook {
  PhysicalPoint frame;
  Size size;
  Size room;
  int scale = 1;
};

// What the backend does after an event, in this order.
struct WatchAnswer {
  bool fullscreen = false;       // ask for full screen
  std::optional<Size> resize;    // ask for this content size (logical pixels)
  bool save = false;             // write the file: a change was recorded
  bool look_when_quiet = false;  // (re)start the quiet time; look() once it has passed
};

class WindowWatch {
 public:
  // `window` is read for its state and handed to `store`; both outlive the
  // watch.
  WindowWatch(std::string label, WindowStateStore& store, const PlacedWindow& window);

  // The restore's requests, as the window receives them during
  // WindowStateStore::restore: it maximized the window; it wants full
  // screen (`on`), which is asked for only once the window is on the screen
  // at its size (sway gives a window that starts full screen back smaller
  // by the frame it draws, every start).
  void restore_maximized();
  void restore_sets_fullscreen(bool on);

  // The window's events. `reported` is the content size a configure event
  // gives, in physical pixels.
  WatchAnswer configured(PhysicalSize reported);
  WatchAnswer mapped();
  WatchAnswer state_changed(WindowStateChange change);
  // The quiet time has passed: the window as it is now.
  WatchAnswer look(const WindowLook& now);

  // Whether the last look saw the window as it is now.
  bool last_look_saw(PhysicalPoint frame, Size size) const;

 private:
  std::optional<Size> size_to_ask_back(const WindowLook& now);
  bool fullscreen_due();
  bool settle();
  bool left_restored_state() const;
  static WatchAnswer look_when_quiet();

  const std::string label_;
  WindowStateStore& store_;
  const PlacedWindow& window_;
  bool restored_maximized_ = false;
  bool restored_fullscreen_ = false;
  bool fullscreen_asked_ = false;
  bool reached_maximized_ = false;
  bool reached_fullscreen_ = false;
  // Since the window last left maximized or full screen: not yet looked at,
  // its size asked back, or done with.
  enum class Return { Left, Asked, Done } return_ = Return::Done;
  bool mapped_ = false;
  PhysicalSize reported_;  // by the last configure event
  PhysicalPoint last_frame_;
  Size last_size_;
};

}  // namespace shell
