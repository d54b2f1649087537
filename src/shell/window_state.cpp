#include "shell/window_state.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "shell/atomic_file.hpp"
#include "shell/window_state_file.hpp"
#include "shell/window_state_json.hpp"

namespace shell {
namespace {

// A read that failed counts as "no".
bool yes(const Result<bool>& read) { return read.ok() && read.value(); }

// The frame's width, and its height less the title bar (the content's top edge
// minus the frame's, never negative); 0 when the title bar is the taller.
Result<PhysicalSize> recorded_size(const PlacedWindow& window) {
  const auto outer = window.outer_size();
  if (!outer) return outer.error();
  const auto frame = window.outer_position();
  if (!frame) return frame.error();
  const auto content = window.inner_position();
  if (!content) return content.error();
  // With the frame's top at y 100 and the content's at 130 the title bar is 30, so an outer height
  // of 630 is recorded as 600. The subtraction runs in 64 bits because two int32 coordinates can
  // lie further apart than int32 holds.
  const std::int64_t title_bar =
      std::max<std::int64_t>(0, std::int64_t{content.value().y} - frame.value().y);
  const std::int64_t height = outer.value().height;
  return PhysicalSize{outer.value().width,
                      height > title_bar ? static_cast<std::uint32_t>(height - title_bar) : 0U};
}

// Left and top edges belong to the monitor, right and bottom ones do not: on a monitor 1920 wide
// at x 0, 1919 is inside and 1920 already belongs to a neighbour on the right.
bool contains(const Monitor& m, std::int64_t cx, std::int64_t cy) {
  return m.position.x <= cx && cx < std::int64_t{m.position.x} + m.size.width &&
         m.position.y <= cy && cy < std::int64_t{m.position.y} + m.size.height;
}

// Whether any corner of the rectangle lies on a monitor.
bool on_a_monitor(PhysicalPoint top_left, PhysicalSize size, const std::vector<Monitor>& monitors) {
  const std::int64_t left = top_left.x, top = top_left.y;
  const std::int64_t right = left + size.width, bottom = top + size.height;
  const std::array<std::pair<std::int64_t, std::int64_t>, 4> corners = {
      {{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
  // With no monitors listed the answer is no, and place then leaves out the move.
  return std::any_of(monitors.begin(), monitors.end(), [&](const Monitor& m) {
    return std::any_of(corners.begin(), corners.end(),
                       [&](const auto& c) { return contains(m, c.first, c.second); });
  });
}

// A yes-or-no property: its bit, how the window reports it, where it is kept.
struct Flag {
  WindowStateProperty property;
  Result<bool> (PlacedWindow::*read)() const;
  bool WindowStateEntry::*field;
};
constexpr Flag kMaximizedFlag{kMaximized, &PlacedWindow::maximized, &WindowStateEntry::maximized};
constexpr Flag kVisibleFlag{kVisible, &PlacedWindow::visible, &WindowStateEntry::visible};
constexpr Flag kDecorationsFlag{kDecorations, &PlacedWindow::decorated, &WindowStateEntry::decorated};
constexpr Flag kFullscreenFlag{kFullscreen, &PlacedWindow::fullscreen, &WindowStateEntry::fullscreen};

// Reads those of `flags` that `properties` remembers into `entry`; stops at
// the first failed read.
Status read_flags(unsigned properties, const PlacedWindow& window, WindowStateEntry& entry,
                  std::initializer_list<Flag> flags) {
  for (const Flag& flag : flags) {
    if ((properties & flag.property) == 0) continue;
    const auto value = (window.*flag.read)();
    if (!value) return value.error();
    // Flags read before a failing one are already written by then, so a caller that needs the
    // entry unchanged on failure passes a copy, as close_requested does.
    entry.*flag.field = value.value();
  }
  return Status::success();
}

}  // namespace

WindowStateStore::WindowStateStore(std::filesystem::path file, unsigned properties)
    : file_(std::move(file)), properties_(properties) {
  if (const auto text = read_whole_file(file_)) {
    if (auto memory = parse_window_state(*text)) memory_ = std::move(*memory);
  }
}

Status WindowStateStore::restore(const std::string& label, PlacedWindow& window, const MonitorList& monitors) {
  // Marked before the first request, so that an event arriving while place or record still runs is
  // already ignored.
  settling_.insert(label);
  const auto it = memory_.find(label);
  // An entry with only default values, such as one left by a failed restore, says nothing about
  // the window, so the window's own state is recorded instead.
  const bool remembered = it != memory_.end() && it->second != kDefaultWindowStateEntry;
  Status restored = remembered ? place(it->second, window, monitors) : record(label, window);
  // Does nothing when the label has an entry. It matters when record failed before storing one:
  // the label must still be in the map for save to refresh it.
  memory_.try_emplace(label, kDefaultWindowStateEntry);
  return restored;
}

void WindowStateStore::restore_settled(const std::string& label) { settling_.erase(label); }

Status WindowStateStore::place(const WindowStateEntry& entry, PlacedWindow& window,
                               const MonitorList& monitors) const {
  if (remembers(kDecorations)) {
    if (Status s = window.set_decorations(entry.decorated); !s) return s;
  }
  if (remembers(kPosition)) {
    // A maximized window goes back to where it was before it was maximized;
    // a place on no connected monitor is left to the system.
    const PhysicalPoint target = entry.maximized ? PhysicalPoint{entry.prev_x, entry.prev_y}
                                                 : PhysicalPoint{entry.x, entry.y};
    if (on_a_monitor(target, {entry.width, entry.height}, monitors.monitors())) {
      if (Status s = window.set_position(target); !s) return s;
    }
  }
  if (remembers(kSize)) {
    if (Status s = window.set_content_size({entry.width, entry.height}); !s) return s;
  }
  if (remembers(kMaximized) && entry.maximized) {
    if (Status s = window.maximize(); !s) return s;
  }
  if (remembers(kFullscreen)) {
    if (Status s = window.set_fullscreen(entry.fullscreen); !s) return s;
  }
  // A window is built to be seen: one saved as hidden would leave the
  // application running with nothing on the screen and no way to reach it.
  if (Status s = window.show(); !s) return s;
  return window.focus();
}

Status WindowStateStore::record(const std::string& label, PlacedWindow& window) {
  WindowStateEntry entry = kDefaultWindowStateEntry;
  // A new window may still have no size; EvenEmpty records that 0 instead of leaving it out.
  if (Status s = read_size_and_place(window, entry, SizeRule::EvenEmpty); !s) return s;
  if (Status s = read_flags(properties_, window, entry,
                            {kMaximizedFlag, kVisibleFlag, kDecorationsFlag, kFullscreenFlag});
      !s) {
    return s;
  }
  // Stored before the window is shown, so a failing show or focus does not lose what was read.
  memory_[label] = entry;
  if (Status s = window.show(); !s) return s;
  return window.focus();
}

void WindowStateStore::window_moved(const std::string& label, const PlacedWindow& window,
                                    PhysicalPoint frame_position) {
  if (!remembers(kPosition) || !window.reports_position()) return;
  if (settling(label)) return;  // the restore's own move
  // Full screen keeps the place from before it; a move into it is not the user's.
  if (yes(window.minimized()) || yes(window.fullscreen())) return;
  // Moves while maximized count too: that keeps the place from before.
  WindowStateEntry& entry = memory_[label];
  // A window at 100,80 that maximizing moves to 0,0 ends with prev 100,80 and x, y 0,0. On the
  // next restore place picks prev for a maximized entry, which brings back 100,80. The old values
  // must be copied before the new ones overwrite them.
  entry.prev_x = entry.x;
  entry.prev_y = entry.y;
  entry.x = frame_position.x;
  entry.y = frame_position.y;
}

void WindowStateStore::window_resized(const std::string& label, const PlacedWindow& window,
                                      PhysicalSize reported) {
  if (!remembers(kSize)) return;
  if (settling(label)) return;  // the restore's own resize
  if (yes(window.minimized()) || yes(window.fullscreen())) return;
  // Without a frame or a resize handle the window only looks maximized.
  if (yes(window.maximized()) && yes(window.decorated()) && yes(window.resizable())) return;
  const auto size = recorded_size(window);
  WindowStateEntry& entry = memory_[label];
  // The size reported by the event stands in when the frame or content cannot be read.
  const PhysicalSize recorded = size ? size.value() : reported;
  entry.width = recorded.width;
  entry.height = recorded.height;
}

Status WindowStateStore::close_requested(const std::string& label, const PlacedWindow& window) {
  WindowStateEntry& entry = memory_[label];
  WindowStateEntry refreshed = entry;
  Status s = refresh(label, refreshed, window);
  if (s) entry = refreshed;
  return s;
}

void WindowStateStore::page_fullscreen(const std::string& label, const PlacedWindow& window, bool on) {
  if (!on) {
    page_fullscreen_.erase(label);
  } else if (!page_fullscreen_.contains(label)) {
    page_fullscreen_.emplace(label, yes(window.fullscreen()));
  }
}

Status WindowStateStore::refresh(std::string_view label, WindowStateEntry& entry, const PlacedWindow& window) const {
  const auto maximized = window.maximized();
  if (!maximized) return maximized.error();
  const auto minimized = window.minimized();
  if (!minimized) return minimized.error();
  const auto fullscreen = window.fullscreen();
  if (!fullscreen) return fullscreen.error();
  if (remembers(kMaximized)) entry.maximized = maximized.value();

  if (Status s = read_flags(properties_, window, entry, {kFullscreenFlag, kDecorationsFlag, kVisibleFlag}); !s) {
    return s;
  }
  if (const auto held = page_fullscreen_.find(label); held != page_fullscreen_.end() && remembers(kFullscreen)) {
    entry.fullscreen = held->second;
  }

  // A maximized, minimized or full-screen window keeps the size and place it had before.
  if (maximized.value() || minimized.value() || fullscreen.value()) return Status::success();
  return read_size_and_place(window, entry, SizeRule::OnlyIfNotEmpty);
}

Status WindowStateStore::read_size_and_place(const PlacedWindow& window, WindowStateEntry& entry,
                                             SizeRule rule) const {
  if (remembers(kSize)) {
    const auto size = recorded_size(window);
    if (!size) return size.error();
    const bool empty = size.value().width == 0 || size.value().height == 0;
    if (rule == SizeRule::EvenEmpty || !empty) {
      entry.width = size.value().width;
      entry.height = size.value().height;
    }
  }
  // Where the place is not reported, x and y stay as they are, and that is no error.
  if (remembers(kPosition) && window.reports_position()) {
    const auto frame = window.outer_position();
    if (!frame) return frame.error();
    entry.x = frame.value().x;
    entry.y = frame.value().y;
  }
  return Status::success();
}

Status WindowStateStore::save(const WindowLookup& live_windows) {
  for (auto& [label, entry] : memory_) {
    if (const PlacedWindow* window = live_windows(label)) {
      if (Status s = refresh(label, entry, *window); !s) return s;  // the file keeps its old contents
    }
  }
  return replace_file(file_, format_window_state(memory_));
}

std::optional<WindowStateEntry> WindowStateStore::entry(std::string_view label) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  // The caller gets a copy, which later events do not change.
  const auto it = memory_.find(label);
  if (it == memory_.end()) return std::nullopt;
  return it->second;
}

}  // namespace shell

