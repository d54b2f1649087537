#include "shell/gtk/monitor_geometry.hpp"

#include <gdk/gdkwayland.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <optional>

#include "shell/monitor_pixels.hpp"

namespace shell::gtk {
namespace {

// A Wayland output as its own binding tells it: where it lies in the
// compositor's layout and its current mode. GDK keeps the mode to itself.
struct Output {
  wl_output* proxy = nullptr;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::optional<Size> mode;
};

const wl_output_listener kOutputListener = {
    .geometry = [](void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
                   const char*, const char*, std::int32_t) {
      auto* output = static_cast<Output*>(data);
      output->x = x;
      output->y = y;
    },
    .mode = [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
      if ((flags & WL_OUTPUT_MODE_CURRENT) == 0 || width <= 0 || height <= 0) return;
      static_cast<Output*>(data)->mode = Size{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    },
    .done = [](void*, wl_output*) {},
    .scale = [](void*, wl_output*, std::int32_t) {},
    .name = nullptr,
    .description = nullptr,
};

const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
          if (std::strcmp(interface, wl_output_interface.name) != 0) return;
          auto& outputs = *static_cast<std::list<Output>*>(data);
          Output output;
          output.proxy = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
          outputs.push_back(output);
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

// The current modes of the compositor's outputs, on a queue of our own so
// that GDK's events are left alone. A list: the listeners hold the outputs'
// places, and an output announced meanwhile is added.
std::list<Output> wayland_outputs(wl_display* display) {
  std::list<Output> outputs;
  wl_event_queue* queue = wl_display_create_queue(display);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_registry_add_listener(registry, &kRegistryListener, &outputs);
  if (wl_display_roundtrip_queue(display, queue) >= 0) {
    for (Output& output : outputs) wl_output_add_listener(output.proxy, &kOutputListener, &output);
    wl_display_roundtrip_queue(display, queue);
  }
  for (Output& output : outputs) wl_output_destroy(output.proxy);
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapped);
  wl_event_queue_destroy(queue);
  return outputs;
}

// The monitor's current mode in device pixels, where the display tells it.
std::optional<Size> device_mode(GdkMonitor* monitor, const GdkRectangle& geometry) {
  GdkDisplay* display = gdk_monitor_get_display(monitor);
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return std::nullopt;
  for (const Output& output : wayland_outputs(gdk_wayland_display_get_wl_display(display))) {
    if (output.x == geometry.x && output.y == geometry.y) return output.mode;
  }
  return std::nullopt;
}

// Asked once per geometry and scale of the monitor: the answer is kept on
// it, the display's object, which no object of ours holds.
bool counts_device_pixels(GdkMonitor* monitor, const GdkRectangle& geometry, int scale) {
  struct Known {
    GdkRectangle geometry;
    int scale;
    bool device_pixels;
  };
  constexpr const char* kKey = "shell-monitor-pixels";
  auto* known = static_cast<Known*>(g_object_get_data(G_OBJECT(monitor), kKey));
  if (known && gdk_rectangle_equal(&known->geometry, &geometry) && known->scale == scale) {
    return known->device_pixels;
  }
  const Size reported{static_cast<std::uint32_t>(std::max(geometry.width, 0)),
                      static_cast<std::uint32_t>(std::max(geometry.height, 0))};
  const bool device = shell::counts_device_pixels(reported, scale, device_mode(monitor, geometry));
  g_object_set_data_full(G_OBJECT(monitor), kKey, new Known{geometry, scale, device},
                         [](gpointer data) { delete static_cast<Known*>(data); });
  return device;
}

GdkRectangle to_logical(GdkMonitor* monitor, const GdkRectangle& area) {
  GdkRectangle geometry{};
  gdk_monitor_get_geometry(monitor, &geometry);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  const MonitorRect logical = logical_pixels(
      {area.x, area.y,
       {static_cast<std::uint32_t>(std::max(area.width, 0)), static_cast<std::uint32_t>(std::max(area.height, 0))}},
      scale, counts_device_pixels(monitor, geometry, scale));
  return {logical.x, logical.y, static_cast<int>(logical.size.width), static_cast<int>(logical.size.height)};
}

}  // namespace

GdkRectangle logical_geometry(GdkMonitor* monitor) {
  GdkRectangle geometry{};
  gdk_monitor_get_geometry(monitor, &geometry);
  return to_logical(monitor, geometry);
}

GdkRectangle logical_workarea(GdkMonitor* monitor) {
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return to_logical(monitor, area);
}

}  // namespace shell::gtk
