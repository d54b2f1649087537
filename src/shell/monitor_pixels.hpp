// The pixels a monitor's geometry is counted in. A window is sized in
// logical pixels (device pixels divided by the scale factor), and so is the
// monitor's geometry as the toolkit reports it, except where the compositor
// lays its monitors out in device pixels: GNOME's compositor does so in its
// default (physical) layout, and a 2560 × 1600 monitor at scale 2, room for
// a window of 1280 × 800, is then reported as 2560 × 1600 with scale 2.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/window.hpp"

namespace shell {

struct MonitorRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  Size size;
  bool operator==(const MonitorRect& other) const {
    return x == other.x && y == other.y && size.width == other.size.width && size.height == other.size.height;
  }
};

// True when `reported`, a monitor's geometry at `scale`, counts device
// pixels: the monitor is scaled and its geometry is as large as its current
// mode (`mode`, in device pixels, either way round), which only a layout in
// device pixels gives. Without a known mode the report is taken as logical.
bool counts_device_pixels(Size reported, int scale, std::optional<Size> mode);

// `reported` (a monitor's geometry or work area) in logical pixels.
MonitorRect logical_pixels(MonitorRect reported, int scale, bool device_pixels);

}  // namespace shell
