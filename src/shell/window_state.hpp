// The window-state store: remembers each window's size, place and state by its
// label, puts a window back where it was when it is created, and writes the
// memory to one file when the application exits. The rules live here, free of
// any toolkit; a backend adapts its windows to PlacedWindow and its screens to
// MonitorList and forwards the window events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/result.hpp"

namespace shell {

// Which window properties the store remembers (bit set).
enum WindowStateProperty : unsigned {
  kSize = 1, kPosition = 2, kMaximized = 4, kVisible = 8, kDecorations = 16, kFullscreen = 32,
  kAllProperties = 63,
};

// One window's remembered state. Sizes and places are physical (device)
// pixels in desktop coordinates; width and height are the content's, without
// the title bar.
struct WindowStateEntry {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t prev_x = 0;  // x before the last move
  std::int32_t prev_y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;

  bool operator==(const WindowStateEntry&) const = default;
};

// An entry equal to this counts as nothing remembered.
inline constexpr WindowStateEntry kDefaultWindowStateEntry{};

using WindowStateMemory = std::map<std::string, WindowStateEntry, std::less<>>;

struct PhysicalPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PhysicalPoint&) const = default;
};

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PhysicalSize&) const = default;
};

// A live window as the store sees it, in physical pixels. Every read and every
// request may fail. Called on the main thread only.
class PlacedWindow {
 public:
  virtual ~PlacedWindow() = default;

  virtual Result<PhysicalPoint> outer_position() const = 0;  // top left of the frame
  virtual Result<PhysicalSize> outer_size() const = 0;       // the frame's size
  virtual Result<PhysicalPoint> inner_position() const = 0;  // top left of the content
  virtual Result<bool> maximized() const = 0;
  virtual Result<bool> minimized() const = 0;
  virtual Result<bool> visible() const = 0;
  virtual Result<bool> decorated() const = 0;
  virtual Result<bool> resizable() const = 0;
  virtual Result<bool> fullscreen() const = 0;
  // False where the windowing system does not tell a client its place
  // (Wayland): the entry then keeps the place it has.
  virtual bool reports_position() const = 0;

  virtual Status set_decorations(bool decorated) = 0;
  virtual Status set_position(PhysicalPoint frame_top_left) = 0;
  virtual Status set_content_size(PhysicalSize size) = 0;
  virtual Status maximize() = 0;
  virtual Status set_fullscreen(bool fullscreen) = 0;
  virtual Status show() = 0;
  virtual Status focus() = 0;
};

struct Monitor {
  PhysicalPoint position;
  PhysicalSize size;
};

// The connected monitors, in the order the system lists them.
class MonitorList {
 public:
  virtual ~MonitorList() = default;
  virtual std::vector<Monitor> monitors() const = 0;
};

// The live window with this label, or nullptr when it has none.
using WindowLookup = std::function<PlacedWindow*(std::string_view label)>;

class WindowStateStore {
 public:
  // Loads `file` once. A missing, unreadable or unusable file gives an empty
  // memory, silently. `properties` is a WindowStateProperty bit set.
  WindowStateStore(std::filesystem::path file, unsigned properties);

  // Puts a newly created window where its label's entry says, or records the
  // window's current state when there is no usable entry; then shows and
  // focuses it, also one remembered as hidden. Call once per window, before
  // forwarding its events. The first failed window operation ends the
  // restore and is returned; the label then keeps its entry, or the default.
  // Until restore_settled(label), the window's moves and resizes are the
  // restore's own and are not recorded.
  Status restore(const std::string& label, PlacedWindow& window, const MonitorList& monitors);
  // The window has become what the restore asked for: from now on its moves
  // and resizes are the user's. The backend knows when, since a toolkit may
  // carry out the restore's requests after restore() has returned.
  void restore_settled(const std::string& label);
  bool settling(std::string_view label) const { return settling_.count(label) != 0; }

  // Window events, on the main thread like every call here. Moves and
  // resizes of a window whose restore has not settled are ignored.
  void window_moved(const std::string& label, const PlacedWindow& window, PhysicalPoint frame_position);
  void window_resized(const std::string& label, const PlacedWindow& window, PhysicalSize reported);
  // The window's page took the full screen (`on`) or gave it back. While the
  // page holds it, the entry keeps the full screen the window had when the
  // page took it: only the user's own (a key, the menu) is remembered.
  void page_fullscreen(const std::string& label, const PlacedWindow& window, bool on);
  // Refreshes the entry from the closing window; a failed read leaves the
  // entry as it was and is returned.
  Status close_requested(const std::string& label, const PlacedWindow& window);

  // At exit: refreshes every entry whose label has a live window, then writes
  // the whole memory to the file. Any failure leaves the file as it was.
  Status save(const WindowLookup& live_windows);

  // The entry remembered for `label`, if any.
  std::optional<WindowStateEntry> entry(std::string_view label) const;

 private:
  bool remembers(WindowStateProperty property) const { return (properties_ & property) != 0; }
  Status place(const WindowStateEntry& entry, PlacedWindow& window, const MonitorList& monitors) const;
  Status record(const std::string& label, PlacedWindow& window);
  Status refresh(std::string_view label, WindowStateEntry& entry, const PlacedWindow& window) const;
  // Reads the recorded size and the frame's place into `entry`, as far as
  // they are remembered; stops at the first failed read.
  enum class SizeRule { EvenEmpty, OnlyIfNotEmpty };
  Status read_size_and_place(const PlacedWindow& window, WindowStateEntry& entry, SizeRule rule) const;

  const std::filesystem::path file_;
  const unsigned properties_;
  WindowStateMemory memory_;
  std::set<std::string, std::less<>> settling_;  // labels restored, not yet settled
  // Labels whose page holds the full screen, with the window's full screen from before.
  std::map<std::string, bool, std::less<>> page_fullscreen_;
};

}  // namespace shell
