// A window and a monitor list for the window-state store's tests: the window
// keeps plain state, logs the requests made of it in order, and fails the
// reads and requests named in `failing`.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shell/window_state.hpp"

namespace shell::testing {

// The geometry is simple: no side borders, and a title bar that counts even when `is_decorated` is
// false. With the defaults the content is 800 × 600 and starts at 100,110.
class FakeWindow : public PlacedWindow {
 public:
  PhysicalPoint frame{100, 80};
  PhysicalSize frame_size{800, 630};
  std::int32_t title_bar = 30;  // the content starts this far below the frame's top
  bool is_maximized = false;
  // No request changes this flag, so a test sets it directly.
  bool is_minimized = false;
  bool is_visible = false;
  bool is_decorated = true;
  bool is_resizable = true;
  bool is_fullscreen = false;
  // Holds bare method names such as "outer_size" or "set_position", without arguments.
  std::set<std::string> failing;
  std::vector<std::string> requests;
  std::function<void()> while_positioning;  // runs inside set_position

  Result<PhysicalPoint> outer_position() const override { return read("outer_position", frame); }
  Result<PhysicalSize> outer_size() const override { return read("outer_size", frame_size); }
  Result<PhysicalPoint> inner_position() const override {
    return read("inner_position", PhysicalPoint{frame.x, frame.y + title_bar});
  }
  Result<bool> maximized() const override { return read("maximized", is_maximized); }
  Result<bool> minimized() const override { return read("minimized", is_minimized); }
  Result<bool> visible() const override { return read("visible", is_visible); }
  Result<bool> decorated() const override { return read("decorated", is_decorated); }
  Result<bool> resizable() const override { return read("resizable", is_resizable); }
  Result<bool> fullscreen() const override { return read("fullscreen", is_fullscreen); }

  Status set_decorations(bool on) override {
    return request("set_decorations " + yes_no(on), [&] { is_decorated = on; });
  }
  Status set_position(PhysicalPoint p) override {
    return request("set_position " + std::to_string(p.x) + "," + std::to_string(p.y), [&] {
      frame = p;
      // Runs after the frame has moved, so the callback already reads the new position. Requests
      // it makes are logged behind this one.
      if (while_positioning) while_positioning();
    });
  }
  // The size asked for is that of the content, while `frame_size` includes the title bar: 1000x700
  // gives a frame of 1000 × 730.
  Status set_content_size(PhysicalSize s) override {
    return request("set_content_size " + std::to_string(s.width) + "x" + std::to_string(s.height),
                   [&] { frame_size = {s.width, s.height + static_cast<std::uint32_t>(title_bar)}; });
  }
  // Sets the flag only; frame and size keep their values, unlike those of a real window.
  Status maximize() override { return request("maximize", [&] { is_maximized = true; }); }
  Status set_fullscreen(bool on) override {
    return request("set_fullscreen " + yes_no(on), [&] { is_fullscreen = on; });
  }
  Status show() override { return request("show", [&] { is_visible = true; }); }
  Status focus() override { return request("focus", [] {}); }

 private:
  static std::string yes_no(bool b) { return b ? "true" : "false"; }

  template <class T>
  Result<T> read(const std::string& name, T value) const {
    // The set is consulted at each call, so a test can make a read fail or work again midway.
    if (failing.count(name) != 0) return Error{name + " failed"};
    return value;
  }

  // A request that fails is neither logged nor carried out, so `requests` lists only those that
  // succeeded.
  Status request(const std::string& text, const std::function<void()>& effect) {
    // The name ends at the first space: "set_position 10,20" gives "set_position". Without a
    // space, as in "maximize", find returns npos and the whole text is the name.
    const std::string name = text.substr(0, text.find(' '));
    if (failing.count(name) != 0) return Error{name + " failed"};
    // Logged before the effect runs, which keeps the log in order when the effect makes further
    // requests.
    requests.push_back(text);
    effect();
    return Status::success();
  }
};

struct FakeMonitors : MonitorList {
  // One monitor that holds the fake window's default frame completely; tests replace the list for
  // other layouts.
  std::vector<Monitor> list{{{0, 0}, {1920, 1080}}};
  std::vector<Monitor> monitors() const override { return list; }
};

}  // namespace shell::testing
