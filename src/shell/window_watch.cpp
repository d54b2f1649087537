#include "shell/window_watch.hpp"

#include <algorithm>
#include <utility>

#include "shell/physical_pixels.hpp"

namespace shell {
namespace {

bool same(Size a, Size b) { return a.width == b.width && a.height == b.height; }

// A read that failed counts as "no".
bool yes(const Result<bool>& read) { return read.ok() && read.value(); }

}  // namespace

WatchAnswer WindowWatch::look_when_quiet() {
  WatchAnswer answer;
  answer.look_when_quiet = true;
  return answer;
}

WindowWatch::WindowWatch(std::string label, WindowStateStore& store, const PlacedWindow& window)
    : label_(std::move(label)), store_(store), window_(window) {}

void WindowWatch::restore_maximized() { restored_maximized_ = true; }

void WindowWatch::restore_sets_fullscreen(bool on) { restored_fullscreen_ = on; }

WatchAnswer WindowWatch::configured(PhysicalSize reported) {
  reported_ = reported;
  return look_when_quiet();
}

// The window manager maps the window once it has framed and placed it.
WatchAnswer WindowWatch::mapped() {
  mapped_ = true;
  return look_when_quiet();
}

// The restored state is noted when it comes, not when the window is next
// still: the user may leave it sooner than that.
WatchAnswer WindowWatch::state_changed(WindowStateChange change) {
  if (change.maximized) reached_maximized_ = true;
  if (change.fullscreen) reached_fullscreen_ = true;
  if (change.maximized_or_fullscreen_changed && !change.maximized && !change.fullscreen) return_ = Return::Left;
  return look_when_quiet();
}

// The restore settles once the window is mapped in the state it asked for,
// and the geometry reached then is where moves and resizes are counted from.
WatchAnswer WindowWatch::look(const WindowLook& now) {
  WatchAnswer answer;
  if (const auto normal = size_to_ask_back(now)) {
    answer.resize = normal;  // the next look records what the window has become
  } else if (!store_.settling(label_)) {
    const bool moved = now.frame != last_frame_;
    const bool resized = !same(now.size, last_size_);
    if (moved) store_.window_moved(label_, window_, now.frame);
    if (resized) store_.window_resized(label_, window_, reported_);
    answer.save = moved || resized;
  } else {
    answer.fullscreen = fullscreen_due();
    if (settle() && left_restored_state()) {
      // Left before the window was first still: the user's change, kept as
      // any later one is.
      store_.window_resized(label_, window_, reported_);
      answer.save = true;
    }
  }
  last_frame_ = now.frame;
  last_size_ = now.size;
  return answer;
}

bool WindowWatch::last_look_saw(PhysicalPoint frame, Size size) const {
  return frame == last_frame_ && same(size, last_size_);
}

// Out of maximized or full screen, a Wayland window picks its size itself
// from the toolkit's memory of it, which can be short by the window's shadow
// (GDK adds the shadow it has at that moment, none while maximized, and GTK
// then draws the shadow inside that size: 52 px less, at random under load).
// At the first look after leaving, a size off the one the store keeps is
// asked back, once. Where the window manager tells the window its place, it
// also puts the window back.
std::optional<Size> WindowWatch::size_to_ask_back(const WindowLook& now) {
  if (return_ == Return::Done) return std::nullopt;
  const bool asked_before = return_ == Return::Asked;
  return_ = Return::Done;
  if (asked_before || window_.reports_position()) return std::nullopt;
  const auto remembered = store_.entry(label_);
  if (!remembered || remembered->width == 0 || remembered->height == 0) return std::nullopt;
  // The remembered size as it fits the screen: a fit would shrink it again.
  const Size wanted{
      std::min(static_cast<std::uint32_t>(logical_length(remembered->width, now.scale)), now.room.width),
      std::min(static_cast<std::uint32_t>(logical_length(remembered->height, now.scale)), now.room.height)};
  if (same(wanted, now.size)) return std::nullopt;
  return_ = Return::Asked;
  return wanted;
}

bool WindowWatch::fullscreen_due() {
  if (!mapped_ || !restored_fullscreen_ || fullscreen_asked_) return false;
  fullscreen_asked_ = true;
  return true;
}

// True once the window is mapped and has reached the state it asked for.
bool WindowWatch::settle() {
  if (!mapped_ || (restored_maximized_ && !reached_maximized_) || (restored_fullscreen_ && !reached_fullscreen_)) {
    return false;
  }
  store_.restore_settled(label_);
  return true;
}

bool WindowWatch::left_restored_state() const {
  return (restored_maximized_ && !yes(window_.maximized())) || (restored_fullscreen_ && !yes(window_.fullscreen()));
}

}  // namespace shell
