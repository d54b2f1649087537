/*
 * Tells whether a monitor's geometry is in device pixels by comparing it with the mode, and scales
 * it down if so.
 */
#include "shell/monitor_pixels.hpp"

namespace shell {
namespace {

bool same(Size a, Size b) { return a.width == b.width && a.height == b.height; }

}  // namespace

bool counts_device_pixels(Size reported, int scale, std::optional<Size> mode) {
  if (scale <= 1 || !mode) return false;
  return same(reported, *mode) || same(reported, {mode->height, mode->width});  // a turned monitor
}

MonitorRect logical_pixels(MonitorRect reported, int scale, bool device_pixels) {
  if (!device_pixels || scale <= 1) return reported;
  const auto factor = static_cast<std::uint32_t>(scale);
  // Places can be negative, so they are divided by the signed scale; with the unsigned factor,
  // -2560 would wrap round first.
  return {reported.x / scale, reported.y / scale, {reported.size.width / factor, reported.size.height / factor}};
}

}  // namespace shell
