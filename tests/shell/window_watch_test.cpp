#include "shell/window_watch.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fake_placed_window.hpp"
#include "shell/window_state_json.hpp"
#include "support/case_name.hpp"
#include "support/temp_folder.hpp"

namespace shell {
namespace {

using fake_shell::FakeMonitors;
using fake_shell::FakePlacedWindow;

// A window whose restore requests reach the watch, as the backend's do. Its
// state changes only with the window manager's events (the table's).
class WatchedWindow final : public FakePlacedWindow {
 public:
  WindowWatch* watch = nullptr;
  Status maximize() override {
    watch->restore_maximized();
    requests.push_back("maximize");
    return Status::success();
  }
  Status set_fullscreen(bool on) override {
    watch->restore_sets_fullscreen(on);
    requests.push_back(on ? "set_fullscreen true" : "set_fullscreen false");
    return Status::success();
  }
};

// One event of the window, in physical pixels at scale 1 unless the case
// says otherwise.
struct Event {
  enum class Kind { Configure, Map, State, Look } kind;
  PhysicalPoint frame{};  // Look
  Size size{};            // Configure: reported; Look: the content's
  bool maximized = false;
  bool fullscreen = false;
};
Event configure(std::uint32_t width, std::uint32_t height) { return {Event::Kind::Configure, {}, {width, height}}; }
Event map() { return {Event::Kind::Map}; }
Event state(bool maximized, bool fullscreen) { return {Event::Kind::State, {}, {}, maximized, fullscreen}; }
Event look(std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t height) {
  return {Event::Kind::Look, {x, y}, {width, height}};
}

std::string text(const WatchAnswer& answer) {
  std::string said;
  const auto add = [&](const std::string& step) { said += (said.empty() ? "" : " ") + step; };
  if (answer.fullscreen) add("fullscreen");
  if (answer.resize)
    add("resize " + std::to_string(answer.resize->width) + "x" + std::to_string(answer.resize->height));
  if (answer.save) add("save");
  if (answer.look_when_quiet) add("wait");
  return said;
}

constexpr WindowStateEntry kNormal{1000, 700, 200, 150, 0, 0, false, true, true, false};
constexpr WindowStateEntry kMaximized{1000, 700, 0, 0, 200, 150, true, true, true, false};
constexpr WindowStateEntry kFullscreen{1000, 700, 200, 150, 0, 0, false, true, true, true};

struct WatchCase {
  std::string_view name;
  std::optional<WindowStateEntry> remembered;
  std::vector<Event> events;
  std::vector<std::string> answers;  // one per event
  WindowStateEntry entry;            // remembered once the events are through
  bool reports_position = true;      // false: Wayland
  Size room{1920, 1050};
  int scale = 1;
  std::set<std::string> failing{};  // reads of the window that fail after the restore
};

void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.name; }

class WindowWatchTest : public testing::TestWithParam<WatchCase> {
 protected:
  zeltir::test::TempFolder temp_{"window-watch-test"};
};

TEST_P(WindowWatchTest, AnswersAndRecords) {
  const WatchCase& c = GetParam();
  const auto file = temp_.path() / ".window-state.json";
  if (c.remembered) std::ofstream(file, std::ios::binary) << format_window_state({{"main", *c.remembered}});
  WindowStateStore store(file, kAllProperties);
  WatchedWindow window;
  window.knows_position = c.reports_position;
  WindowWatch watch("main", store, window);
  window.watch = &watch;
  ASSERT_TRUE(store.restore("main", window, FakeMonitors{}));
  window.failing = c.failing;

  std::vector<std::string> answers;
  for (const Event& event : c.events) {
    switch (event.kind) {
      case Event::Kind::Configure:
        answers.push_back(text(watch.configured({event.size.width, event.size.height})));
        break;
      case Event::Kind::Map:
        answers.push_back(text(watch.mapped()));
        break;
      case Event::Kind::State:
        window.is_maximized = event.maximized;
        window.is_fullscreen = event.fullscreen;
        answers.push_back(text(watch.state_changed({event.maximized, event.fullscreen, true})));
        break;
      case Event::Kind::Look:
        window.frame = event.frame;
        window.frame_size = {event.size.width * static_cast<std::uint32_t>(c.scale),
                             event.size.height * static_cast<std::uint32_t>(c.scale) + 30};
        answers.push_back(text(watch.look({event.frame, event.size, c.room, c.scale})));
        break;
    }
  }
  EXPECT_EQ(answers, c.answers);
  EXPECT_EQ(store.entry("main"), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WindowWatchTest,
    testing::Values(
        // Nothing counts before the window is mapped; the first look after
        // that settles, and later changes are the user's.
        WatchCase{.name = "FirstStartSettlesOnceMapped",
                  .remembered = std::nullopt,
                  .events = {look(100, 80, 800, 600), map(), look(100, 80, 800, 600), configure(800, 600),
                             look(300, 200, 800, 600)},
                  .answers = {"", "wait", "", "wait", "save"},
                  .entry = {800, 600, 300, 200, 100, 80, false, false, true, false}},
        // The window manager's passing places while it carries out the
        // restore are not the user's.
        WatchCase{.name = "TheRestoresOwnMovesAreNotRecorded",
                  .remembered = kNormal,
                  .events = {configure(800, 600), look(0, 0, 800, 600), map(), configure(1000, 700),
                             look(200, 150, 1000, 700), look(200, 150, 1000, 700)},
                  .answers = {"wait", "", "wait", "wait", "", ""},
                  .entry = kNormal},
        // Where the window manager put the window instead is not recorded
        // either; the user's next move counts from there.
        WatchCase{.name = "AWindowManagerThatIgnoresThePlaceLeavesTheEntry",
                  .remembered = kNormal,
                  .events = {map(), look(40, 30, 900, 600), configure(900, 600), look(40, 30, 900, 600),
                             look(60, 50, 900, 600)},
                  .answers = {"wait", "", "wait", "", "save"},
                  .entry = {1000, 700, 60, 50, 200, 150, false, true, true, false}},
        // Mapped, but not yet maximized: openbox drops the borders before it
        // moves the window, and neither is the user's.
        WatchCase{.name = "MaximizedRestoreSettlesOnceMaximized",
                  .remembered = kMaximized,
                  .events = {map(), look(200, 150, 1000, 700), configure(1920, 1050), look(180, 130, 1920, 1050),
                             state(true, false), look(0, 0, 1920, 1050), look(0, 0, 1920, 1050)},
                  .answers = {"wait", "", "wait", "", "wait", "", ""},
                  .entry = kMaximized},
        WatchCase{
            .name = "MaximizedLeftBeforeTheFirstLookIsTheUsersResize",
            .remembered = kMaximized,
            .events = {map(), state(true, false), state(false, false), configure(900, 650), look(150, 100, 900, 650)},
            .answers = {"wait", "wait", "wait", "wait", "save"},
            .entry = {900, 650, 0, 0, 200, 150, true, true, true, false}},
        // Full screen is asked for once, when the mapped window is first still.
        WatchCase{.name = "FullscreenIsAskedOnceTheWindowIsMapped",
                  .remembered = kFullscreen,
                  .events = {look(200, 150, 1000, 700), map(), look(200, 150, 1000, 700), state(false, true),
                             look(0, 0, 1920, 1080), look(0, 0, 1920, 1080)},
                  .answers = {"", "wait", "fullscreen", "wait", "", ""},
                  .entry = kFullscreen},
        WatchCase{.name = "FullscreenLeftBeforeTheFirstLookIsTheUsersResize",
                  .remembered = kFullscreen,
                  .events = {map(), look(200, 150, 1000, 700), state(false, true), state(false, false),
                             look(200, 150, 990, 690)},
                  .answers = {"wait", "fullscreen", "wait", "wait", "save"},
                  .entry = {990, 690, 200, 150, 0, 0, false, true, true, true}},
        // Each event of a burst only puts the look off; the look records
        // the last size reported where the frame cannot be read.
        WatchCase{.name = "AConfigureStormIsRecordedOnceAtItsEnd",
                  .remembered = std::nullopt,
                  .events = {map(), look(100, 80, 800, 600), configure(700, 500), configure(660, 480),
                             configure(640, 470), look(500, 400, 640, 470)},
                  .answers = {"wait", "", "wait", "wait", "wait", "save"},
                  .entry = {640, 470, 500, 400, 100, 80, false, false, true, false},
                  .failing = {"outer_size"}},
        // Out of maximized, a Wayland window can come back short by its
        // shadow: the remembered size is asked back, once.
        WatchCase{.name = "WaylandAsksTheRememberedSizeBackOnce",
                  .remembered = kMaximized,
                  .events = {map(), state(true, false), look(0, 0, 1920, 1050), state(false, false),
                             look(0, 0, 948, 648), configure(1000, 700), look(0, 0, 1000, 700)},
                  .answers = {"wait", "wait", "", "wait", "resize 1000x700", "wait", "save"},
                  .entry = kMaximized,
                  .reports_position = false},
        // A compositor that keeps its own size is not asked again.
        WatchCase{.name = "WaylandAsksNoMoreThanOnce",
                  .remembered = kMaximized,
                  .events = {map(), state(true, false), look(0, 0, 1920, 1050), state(false, false),
                             look(0, 0, 948, 648), configure(948, 648), look(0, 0, 948, 648)},
                  .answers = {"wait", "wait", "", "wait", "resize 1000x700", "wait", ""},
                  .entry = kMaximized,
                  .reports_position = false},
        WatchCase{
            .name = "WaylandAsksBackNoMoreThanTheScreenHasRoomFor",
            .remembered = kMaximized,
            .events = {map(), state(true, false), look(0, 0, 1920, 1050), state(false, false), look(0, 0, 880, 560)},
            .answers = {"wait", "wait", "", "wait", "resize 900x600"},
            .entry = kMaximized,
            .reports_position = false,
            .room = {900, 600}},
        WatchCase{
            .name = "WaylandAsksBackInTheToolkitsPixels",
            .remembered = WindowStateEntry{2000, 1400, 0, 0, 0, 0, true, true, true, false},
            .events = {map(), state(true, false), look(0, 0, 1920, 1050), state(false, false), look(0, 0, 974, 674)},
            .answers = {"wait", "wait", "", "wait", "resize 1000x700"},
            .entry = WindowStateEntry{2000, 1400, 0, 0, 0, 0, true, true, true, false},
            .reports_position = false,
            .scale = 2},
        WatchCase{
            .name = "WaylandWindowBackAtItsSizeIsNotAsked",
            .remembered = kMaximized,
            .events = {map(), state(true, false), look(0, 0, 1920, 1050), state(false, false), look(0, 0, 1000, 700)},
            .answers = {"wait", "wait", "", "wait", "save"},
            .entry = kMaximized,
            .reports_position = false},
        // Where the window manager knows the window's place, it puts the
        // window back itself.
        WatchCase{.name = "X11IsNotAskedForTheSizeBack",
                  .remembered = kMaximized,
                  .events = {map(), state(true, false), look(0, 0, 1920, 1050), state(false, false),
                             look(200, 150, 948, 648)},
                  .answers = {"wait", "wait", "", "wait", "save"},
                  .entry = {948, 648, 200, 150, 0, 0, true, true, true, false}}),
    zeltir::test::CaseName());

TEST(WindowWatch, TheLastLookIsWhatTheWindowIsComparedWith) {
  zeltir::test::TempFolder temp{"window-watch-test"};
  WindowStateStore store(temp.path() / ".window-state.json", kAllProperties);
  WatchedWindow window;
  WindowWatch watch("main", store, window);
  window.watch = &watch;
  ASSERT_TRUE(store.restore("main", window, FakeMonitors{}));
  (void)watch.mapped();
  (void)watch.look({{100, 80}, {800, 600}, {1920, 1050}, 1});
  EXPECT_TRUE(watch.last_look_saw({100, 80}, {800, 600}));
  EXPECT_FALSE(watch.last_look_saw({101, 80}, {800, 600}));
  EXPECT_FALSE(watch.last_look_saw({100, 80}, {800, 601}));
}

}  // namespace
}  // namespace shell
