// A window and a monitor list for the window-state store's tests: the window
// keeps plain state, logs the requests made of it in order, and fails the
// reads and requests named in `failing`.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shell/window_state.hpp"

namespace fake_shell {

// Tests arrange the window by setting the public fields and read them back afterwards. Every
// getter but reports_position goes through read() and every change through request(), which is
// where failures are decided.
class FakePlacedWindow : public shell::PlacedWindow {
 public:
  shell::PhysicalPoint frame{100, 80};
  // Includes the title bar: 800x630 with a bar of 30 is a content area of 800x600.
  shell::PhysicalSize frame_size{800, 630};
  std::int32_t title_bar = 30;  // the content starts this far below the frame's top
  bool is_maximized = false;
  bool is_minimized = false;
  bool is_visible = false;
  bool is_decorated = true;
  bool is_resizable = true;
  bool is_fullscreen = false;
  bool knows_position = true;
  // Bare method names without arguments, such as "set_position".
  std::set<std::string> failing;
  std::vector<std::string> requests;
  // May be empty. It runs when `frame` already has the new value, so it can see that value or
  // overwrite it.
  std::function<void()> while_positioning;  // runs inside set_position

  shell::Result<shell::PhysicalPoint> outer_position() const override { return read("outer_position", frame); }
  shell::Result<shell::PhysicalSize> outer_size() const override { return read("outer_size", frame_size); }
  shell::Result<shell::PhysicalPoint> inner_position() const override {
    return read("inner_position", shell::PhysicalPoint{frame.x, frame.y + title_bar});
  }
  shell::Result<bool> maximized() const override { return read("maximized", is_maximized); }
  shell::Result<bool> minimized() const override { return read("minimized", is_minimized); }
  shell::Result<bool> visible() const override { return read("visible", is_visible); }
  shell::Result<bool> decorated() const override { return read("decorated", is_decorated); }
  shell::Result<bool> resizable() const override { return read("resizable", is_resizable); }
  shell::Result<bool> fullscreen() const override { return read("fullscreen", is_fullscreen); }
  // A plain bool, so `failing` has no effect on it.
  bool reports_position() const override { return knows_position; }

  // Leaves title_bar alone, so inner_position keeps its offset with decorations off.
  shell::Status set_decorations(bool on) override {
    return request("set_decorations " + yes_no(on), [&] { is_decorated = on; });
  }
  shell::Status set_position(shell::PhysicalPoint p) override {
    return request("set_position " + std::to_string(p.x) + "," + std::to_string(p.y), [&] {
      frame = p;
      if (while_positioning) while_positioning();
    });
  }
  // Takes the content's size but stores the frame's: 1000x700 becomes 1000x730 with a bar of 30.
  // The cast needs a title_bar that is not negative.
  shell::Status set_content_size(shell::PhysicalSize s) override {
    return request("set_content_size " + std::to_string(s.width) + "x" + std::to_string(s.height),
                   [&] { frame_size = {s.width, s.height + static_cast<std::uint32_t>(title_bar)}; });
  }
  // Only the flag changes; frame and frame_size keep their values.
  shell::Status maximize() override { return request("maximize", [&] { is_maximized = true; }); }
  shell::Status set_fullscreen(bool on) override {
    return request("set_fullscreen " + yes_no(on), [&] { is_fullscreen = on; });
  }
  shell::Status show() override { return request("show", [&] { is_visible = true; }); }
  // Has no state to change, so the log is its only trace.
  shell::Status focus() override { return request("focus", [] {}); }

 private:
  static std::string yes_no(bool b) { return b ? "true" : "false"; }

  template <class T>
  shell::Result<T> read(const std::string& name, T value) const {
    if (failing.count(name) != 0) return shell::Error{name + " failed"};
    return value;
  }

  shell::Status request(const std::string& text, const std::function<void()>& effect) {
    // "set_position 5,7" gives "set_position". Without a space find returns npos, and substr then
    // takes the whole text, as for "maximize".
    const std::string name = text.substr(0, text.find(' '));
    // A failed request is neither logged nor carried out.
    if (failing.count(name) != 0) return shell::Error{name + " failed"};
    // Logged before the effect runs, so requests made from while_positioning come after the one
    // that triggered them.
    requests.push_back(text);
    effect();
    return shell::Status::success();
  }
};

struct FakeMonitors : shell::MonitorList {
  // One monitor of 1920x1080 at the origin unless a test changes the list.
  std::vector<shell::Monitor> list{{{0, 0}, {1920, 1080}}};
  std::vector<shell::Monitor> monitors() const override { return list; }
};

}  // namespace fake_shell
