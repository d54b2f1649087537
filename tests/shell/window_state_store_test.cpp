/*
 * Runs the window state store against a fake window and real files in a temporary folder, from
 * loading a remembered entry to writing it back. A typical test puts a file in place, starts the
 * store, changes the fake window and reports moves and resizes, then quits. It judges the outcome
 * by the ordered list of requests the window received, by the store's entry for "main", and by the
 * file read back. The order matters: the restore must be declared settled before events count, and
 * a test makes the fake's reads fail after the start unless the start itself is what should fail.
 */
#include "shell/window_state.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fake_placed_window.hpp"
#include "shell/window_state_json.hpp"
#include "support/case_name.hpp"
#include "support/temp_folder.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using fake_shell::FakeMonitors;
using fake_shell::FakePlacedWindow;
using Requests = std::vector<std::string>;

// The fake window as it starts: frame at (100, 80), 800 by 630 with a title
// bar of 30, hidden.
constexpr WindowStateEntry kFirstStartRecord{800, 600, 100, 80, 0, 0, false, false, true, false};
// The values stand in the order width, height, x, y, prev_x, prev_y, maximized, visible,
// decorated, fullscreen. Size and place differ from those of the first start record, so a test can
// tell a restored entry from a freshly recorded one.
constexpr WindowStateEntry kRemembered{1000, 700, 200, 150, 0, 0, false, true, true, false};

// Base of the fixtures below. It plays one run of the application in steps: `remember` or
// `write_file` prepares the file, `start` restores from it, `quit` saves, and `file_memory` reads
// the result back.
class WindowStateStoreTest : public ::testing::Test {
 protected:
  // The folder does not exist until the first save creates it.
  fs::path folder() const { return root_ / "config" / "de.zeltir.hub"; }
  fs::path file() const { return folder() / ".window-state.json"; }

  // An output stream does not create missing folders, so the folder is made first. The stream is a
  // temporary that closes at the end of the statement, which puts the text on disk before a store
  // reads it.
  void write_file(const std::string& text) const {
    fs::create_directories(folder());
    std::ofstream(file(), std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string here, not as an error.
  std::string file_text() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::optional<WindowStateMemory> file_memory() const { return parse_window_state(file_text()); }
  // Lists what a save left beside the state file, such as a temporary file. Iterating a folder
  // that does not exist throws, so call this only once a save or `write_file` has created it.
  std::vector<fs::path> other_files() const {
    std::vector<fs::path> found;
    for (const auto& f : fs::directory_iterator(folder())) {
      if (f.path() != file()) found.push_back(f.path());
    }
    return found;
  }

  // Builds the store without restoring, for the test that must act between the restore and its
  // settling.
  std::unique_ptr<WindowStateStore> load(unsigned properties = kAllProperties) const {
    return std::make_unique<WindowStateStore>(file(), properties);
  }
  // A start of the application: the store loads the file and restores "main";
  // the restore's outcome is kept in `restored_`.
  std::unique_ptr<WindowStateStore> start(FakePlacedWindow& window, unsigned properties = kAllProperties) {
    auto store = load(properties);
    restored_ = store->restore("main", window, monitors_);
    // Without this the store would go on ignoring moves and resizes as echoes of its own restore,
    // and tests that report events after a start would see no change.
    store->restore_settled("main");
    return store;
  }
  // The save looks up live windows by label. Only "main" is open in these tests; a null answer
  // means the window is not open, and its entry is kept as loaded.
  static Status quit(WindowStateStore& store, FakePlacedWindow& window) {
    return store.save([&](std::string_view label) -> PlacedWindow* { return label == "main" ? &window : nullptr; });
  }
  // Replaces the whole file with one entry for "main", so a loop can call it again to begin from
  // the same state.
  void remember(const WindowStateEntry& entry) const {
    write_file(format_window_state({{"main", entry}}));
  }

  zeltir::test::TempFolder temp_{"window-state-test"};
  // Refers into `temp_` and must be declared after it, because members are initialised in the
  // order of their declaration.
  const fs::path& root_ = temp_.path();
  FakeMonitors monitors_;
  Status restored_;
};

// The entry is recorded before the window is shown, so at first it says hidden. The save reads the
// window again, and that is why only the file says visible.
TEST_F(WindowStateStoreTest, FirstStartRecordsShowsAndFocusesAndQuitWritesMain) {
  FakePlacedWindow window;
  auto store = start(window);
  EXPECT_TRUE(restored_);
  EXPECT_EQ(window.requests, (Requests{"show", "focus"}));
  EXPECT_EQ(store->entry("main"), kFirstStartRecord);

  ASSERT_TRUE(quit(*store, window));
  WindowStateEntry expected = kFirstStartRecord;
  expected.visible = true;
  EXPECT_EQ(file_memory(), (WindowStateMemory{{"main", expected}}));
  EXPECT_TRUE(other_files().empty());
}

// Compares the text itself where other tests compare parsed values: the order of the keys, the
// indent of two spaces and the absence of a newline after the last brace are all part of the form.
TEST_F(WindowStateStoreTest, SaveWritesTheFixedForm) {
  FakePlacedWindow window;
  auto store = start(window);
  ASSERT_TRUE(quit(*store, window));
  EXPECT_EQ(file_text(),
            "{\n  \"main\": {\n    \"width\": 800,\n    \"height\": 600,\n    \"x\": 100,\n    \"y\": 80,\n"
            "    \"prev_x\": 0,\n    \"prev_y\": 0,\n    \"maximized\": false,\n    \"visible\": true,\n"
            "    \"decorated\": true,\n    \"fullscreen\": false\n  }\n}");
}

TEST_F(WindowStateStoreTest, UnusableFileIsIgnoredWholeAndOverwrittenAtExit) {
  // The first text is cut off, the second lacks "fullscreen", and the third has a good "main" but
  // an "other" with nine values where an entry has ten. One bad entry discards the good one too.
  const std::vector<std::string> files = {
      "{\"main\": {\"width\": 1000,",
      R"({"main":{"width":1000,"height":700,"x":200,"y":150,"prev_x":0,"prev_y":0,"maximized":false,)"
      R"("visible":true,"decorated":true}})",
      R"({"main":[1000,700,200,150,0,0,false,true,true,false],"other":[1,2,3,4,5,6,true,true,true]})",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    write_file(text);
    FakePlacedWindow window;
    auto store = start(window);
    EXPECT_EQ(window.requests, (Requests{"show", "focus"}));
    ASSERT_TRUE(quit(*store, window));
    EXPECT_EQ(file_memory()->size(), 1U);
    // 100 is the fake window's own x. A store that had salvaged "main" from the second or third
    // text would have moved the window to 200.
    EXPECT_EQ(file_memory()->at("main").x, 100);
  }
}

// Opening a FIFO for reading normally blocks until a writer appears, so a store that opened it
// like a plain file would hang at the start instead of failing.
TEST_F(WindowStateStoreTest, AFolderOrAFifoInThePlaceOfTheFileStartsAsAFirstStart) {
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "fifo" : "folder");
    // The first round leaves a folder at the file's path, and `mkfifo` fails on a path that
    // exists.
    fs::remove_all(folder());
    fs::create_directories(folder());
    if (fifo) {
      ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    } else {
      fs::create_directory(file());
    }
    FakePlacedWindow window;
    auto store = start(window);
    EXPECT_EQ(window.requests, (Requests{"show", "focus"}));
    EXPECT_EQ(store->entry("main"), kFirstStartRecord);
  }
}

// An entry may also be an array of ten values in field order. The requests show the fixed order of
// a restore, and that leaving full screen is requested explicitly, whereas "maximize" is sent only
// for a maximized entry.
TEST_F(WindowStateStoreTest, ArrayEntryIsRestored) {
  write_file(R"({"main":[1000,700,200,150,0,0,false,true,true,false]})");
  FakePlacedWindow window;
  start(window);
  EXPECT_TRUE(restored_);
  EXPECT_EQ(window.requests, (Requests{"set_decorations true", "set_position 200,150",
                                       "set_content_size 1000x700", "set_fullscreen false", "show", "focus"}));
}

// An entry equal to the default is replaced by a record of the real window. This pairs with the
// failed first recording further down, which leaves exactly this default behind.
TEST_F(WindowStateStoreTest, DefaultEntryCountsAsNothingRemembered) {
  remember(kDefaultWindowStateEntry);
  FakePlacedWindow window;
  auto store = start(window);
  EXPECT_EQ(window.requests, (Requests{"show", "focus"}));
  EXPECT_EQ(store->entry("main"), kFirstStartRecord);
}

// A window is built to be seen: neither what was saved nor what is
// remembered can leave it hidden.
struct Visibility {
  std::string_view name;
  bool saved_visible;
  // Which properties the store handles, as a bit set. With `kSize` alone, place, decorations and
  // full screen are not requested, but showing and focusing still are.
  unsigned properties;
  Requests requests;
};

// The fixture already derives from `testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in that base a second time.
class WindowStateVisibility : public WindowStateStoreTest, public ::testing::WithParamInterface<Visibility> {};

TEST_P(WindowStateVisibility, TheRestoreShowsAndFocusesTheWindow) {
  WindowStateEntry saved = kRemembered;
  saved.visible = GetParam().saved_visible;
  remember(saved);
  FakePlacedWindow window;
  start(window, GetParam().properties);
  EXPECT_TRUE(restored_);
  EXPECT_EQ(window.requests, GetParam().requests);
  EXPECT_TRUE(window.is_visible);
}

INSTANTIATE_TEST_SUITE_P(
    Saved, WindowStateVisibility,
    testing::Values(Visibility{"Visible", true, kAllProperties,
                               {"set_decorations true", "set_position 200,150", "set_content_size 1000x700",
                                "set_fullscreen false", "show", "focus"}},
                    Visibility{"Hidden", false, kAllProperties,
                               {"set_decorations true", "set_position 200,150", "set_content_size 1000x700",
                                "set_fullscreen false", "show", "focus"}},
                    Visibility{"HiddenWithoutTheVisibilityRemembered", false, kSize,
                               {"set_content_size 1000x700", "show", "focus"}}),
    zeltir::test::CaseName());

// Both the current and the earlier place lie at x = 2500, so the position is off the monitors
// whichever of the two the restore takes. Only the position request is dropped; size, decorations,
// maximized and full screen are still restored.
TEST_F(WindowStateStoreTest, PlaceOnAMonitorThatIsGoneIsLeftToTheSystem) {
  remember({800, 600, 2500, 100, 2500, 100, true, true, false, true});
  FakePlacedWindow window;
  start(window);
  EXPECT_EQ(window.requests, (Requests{"set_decorations false", "set_content_size 800x600", "maximize",
                                       "set_fullscreen true", "show", "focus"}));
}

struct Placement {
  const char* name;
  std::vector<Monitor> monitors;
  WindowStateEntry entry;
  // Empty when the restore must not ask for a position at all.
  std::optional<PhysicalPoint> placed_at;
};

class WindowStatePlacement : public WindowStateStoreTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(WindowStatePlacement, WindowGoesWhereACornerLiesOnAMonitor) {
  monitors_.list = GetParam().monitors;
  remember(GetParam().entry);
  FakePlacedWindow window;
  start(window);
  // "set_decorations" comes first in a restore with all properties, so a position request can only
  // be the second one. The size check keeps the index within the list.
  const bool positioned = window.requests.size() > 1 && window.requests[1].starts_with("set_position");
  ASSERT_EQ(positioned, GetParam().placed_at.has_value());
  if (positioned) {
    EXPECT_EQ(window.frame, *GetParam().placed_at);
  }
}

const std::vector<Monitor> kOne{{{0, 0}, {1920, 1080}}};
// The second monitor lies left of the first and covers x from -1280 to -1, so a negative place can
// be a valid one.
const std::vector<Monitor> kTwo{{{0, 0}, {1920, 1080}}, {{-1280, 0}, {1280, 1024}}};

// A corner counts when left <= x < right and top <= y < bottom. The window at (-700, -500) sized
// 800 by 600 has its last corner at (100, 100), which is on the monitor; x = 1920 or y = 1080 is
// already outside. The window from -10 to 290 covers the small monitor, yet none of its corners
// lies on it. In the extreme case the right edge is 2147483647 + 4294967295 = 6442450942, more
// than 32 bits hold, and must still count as off.
INSTANTIATE_TEST_SUITE_P(
    Monitors, WindowStatePlacement,
    ::testing::Values(
        Placement{"on_the_monitor", kOne, {800, 600, 200, 150, 0, 0, false, true, true, false}, PhysicalPoint{200, 150}},
        Placement{"only_bottom_right_corner_on", kOne, {800, 600, -700, -500, 0, 0, false, true, true, false},
                  PhysicalPoint{-700, -500}},
        Placement{"beyond_the_right_edge", kOne, {800, 600, 1920, 0, 0, 0, false, true, true, false}, std::nullopt},
        Placement{"bottom_edge_is_outside", kOne, {800, 600, 1120, 1080, 0, 0, false, true, true, false},
                  std::nullopt},
        Placement{"covering_without_a_corner_on", {{{0, 0}, {100, 100}}},
                  {300, 300, -10, -10, 0, 0, false, true, true, false}, std::nullopt},
        Placement{"second_monitor", kTwo, {800, 600, -1000, 200, 0, 0, false, true, true, false},
                  PhysicalPoint{-1000, 200}},
        Placement{"no_monitors", {}, {800, 600, 200, 150, 0, 0, false, true, true, false}, std::nullopt},
        Placement{"maximized_goes_to_the_earlier_place", kOne, {800, 600, 5000, 5000, 300, 40, true, true, true, false},
                  PhysicalPoint{300, 40}},
        Placement{"not_maximized_ignores_the_earlier_place", kOne,
                  {800, 600, 5000, 5000, 300, 40, false, true, true, false}, std::nullopt},
        Placement{"extreme_numbers", kOne, {UINT32_MAX, UINT32_MAX, INT32_MAX, INT32_MAX, 0, 0, false, true, true, false},
                  std::nullopt}),
    zeltir::test::CaseName());

// Maximized and full screen: the frame moves to the corner and fills the
// monitor, and the next start puts the window back at its normal place and
// size before it enters the state again.
struct StateCase {
  const char* name;
  bool maximized, fullscreen;
  std::int32_t title_bar;  // in that state
  WindowStateEntry saved;
  Requests next_start;
};

class WindowStateQuitInAState : public WindowStateStoreTest, public ::testing::WithParamInterface<StateCase> {};

// Plays two runs: the first quits in the state, the second restores from the file that quit wrote.
// The size stays 800 by 600 in both cases although a resize to the monitor's size is reported.
TEST_P(WindowStateQuitInAState, KeepsTheNormalPlaceAndSize) {
  FakePlacedWindow window;
  auto store = start(window);
  // The state is set before the events are reported, because the store asks the window for its
  // state when an event arrives.
  window.is_maximized = GetParam().maximized;
  window.is_fullscreen = GetParam().fullscreen;
  window.frame = {0, 0};
  window.frame_size = {1920, 1080};
  window.title_bar = GetParam().title_bar;
  store->window_moved("main", window, window.frame);
  store->window_resized("main", window, {1920, 1080 - static_cast<std::uint32_t>(GetParam().title_bar)});
  ASSERT_TRUE(quit(*store, window));
  EXPECT_EQ(file_memory(), (WindowStateMemory{{"main", GetParam().saved}}));

  FakePlacedWindow next;
  // Starts away from (100, 80), so a request for that place must come from the file and not from
  // where this window happens to be.
  next.frame = {640, 480};
  start(next);
  EXPECT_EQ(next.requests, GetParam().next_start);
}

INSTANTIATE_TEST_SUITE_P(
    States, WindowStateQuitInAState,
    ::testing::Values(
        // Its moves are recorded: "prev_x" and "prev_y" keep the place from before.
        StateCase{"maximized", true, false, 30, {800, 600, 0, 0, 100, 80, true, true, true, false},
                  {"set_decorations true", "set_position 100,80", "set_content_size 800x600", "maximize",
                   "set_fullscreen false", "show", "focus"}},
        // Its moves are not: "x" and "y" keep the place from before.
        StateCase{"full_screen", false, true, 0, {800, 600, 100, 80, 0, 0, false, true, true, true},
                  {"set_decorations true", "set_position 100,80", "set_content_size 800x600", "set_fullscreen true",
                   "show", "focus"}}),
    [](const auto& c) { return std::string(c.param.name); });

// Windows parks a minimized window at (-32000, -32000). Neither the events nor the refresh at the
// quit may take that place or the tiny size. The earlier place (100, 80) comes from the one normal
// move before.
TEST_F(WindowStateStoreTest, QuitWhileMinimizedKeepsTheLastNormalPlaceAndSize) {
  FakePlacedWindow window;
  auto store = start(window);
  window.frame = {200, 150};
  store->window_moved("main", window, window.frame);
  window.frame_size = {1000, 730};
  store->window_resized("main", window, {1000, 700});
  window.is_minimized = true;
  window.frame = {-32000, -32000};
  window.frame_size = {160, 28};
  store->window_moved("main", window, window.frame);
  // The frame of 28 is lower than the title bar of 30, so no content height is left.
  store->window_resized("main", window, {160, 0});
  ASSERT_TRUE(quit(*store, window));
  EXPECT_EQ(file_memory(),
            (WindowStateMemory{{"main", {1000, 700, 200, 150, 100, 80, false, true, true, false}}}));
}

// Makes each request of a full restore fail in turn. The requests before it must have been made,
// and none after it.
TEST_F(WindowStateStoreTest, RestoreStopsAtTheFirstFailingRequest) {
  const Requests all = {"set_decorations true", "set_position 300,40", "set_content_size 1000x700", "maximize",
                        "set_fullscreen false", "show", "focus"};
  for (std::size_t failing = 0; failing < all.size(); ++failing) {
    // The fake names a failure by the request without its arguments: "set_position 300,40" becomes
    // "set_position".
    const std::string name = all[failing].substr(0, all[failing].find(' '));
    SCOPED_TRACE(name);
    remember({1000, 700, 0, 0, 300, 40, true, true, true, false});
    FakePlacedWindow window;
    window.failing = {name};
    auto store = start(window);
    EXPECT_FALSE(restored_);
    EXPECT_EQ(restored_.error().message, name + " failed");
    EXPECT_EQ(window.requests, Requests(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(failing)));
    // A failed restore does not drop what was loaded, so the remembered place is still there to be
    // saved.
    EXPECT_EQ(store->entry("main")->prev_x, 300);
  }
}

// With no file the start has to read the window. If one read fails, no half-filled entry is kept
// and the window gets no request, not even to be shown.
TEST_F(WindowStateStoreTest, FailedReadWhileRecordingLeavesTheDefaultEntry) {
  for (const char* read : {"outer_size", "outer_position", "inner_position", "maximized", "visible", "decorated",
                           "fullscreen"}) {
    SCOPED_TRACE(read);
    FakePlacedWindow window;
    window.failing = {read};
    auto store = start(window);
    EXPECT_FALSE(restored_);
    EXPECT_TRUE(window.requests.empty());
    EXPECT_EQ(store->entry("main"), kDefaultWindowStateEntry);
  }
}

struct RecordedSize {
  const char* name;
  std::int32_t title_bar;
  PhysicalSize frame;
  PhysicalSize recorded;
};

class WindowStateRecordedSize : public WindowStateStoreTest,
                                public ::testing::WithParamInterface<RecordedSize> {};

// No file exists, so the start records the window as it finds it; title bar and frame must
// therefore be set before it.
TEST_P(WindowStateRecordedSize, IsTheFrameLessTheTitleBar) {
  FakePlacedWindow window;
  window.title_bar = GetParam().title_bar;
  window.frame_size = GetParam().frame;
  auto store = start(window);
  EXPECT_EQ(store->entry("main")->width, GetParam().recorded.width);
  EXPECT_EQ(store->entry("main")->height, GetParam().recorded.height);
}

// Frame height less title bar gives 630 - 30 = 600. A negative title bar counts as none, so the
// height stays 630 and does not grow to 635. One taller than the frame gives 0; in unsigned
// arithmetic 630 - 700 would wrap to 4294967226.
INSTANTIATE_TEST_SUITE_P(Frames, WindowStateRecordedSize,
                         ::testing::Values(RecordedSize{"title_bar", 30, {800, 630}, {800, 600}},
                                           RecordedSize{"no_title_bar", 0, {800, 630}, {800, 630}},
                                           RecordedSize{"content_above_frame", -5, {800, 630}, {800, 630}},
                                           RecordedSize{"title_bar_fills_it", 630, {800, 630}, {800, 0}},
                                           RecordedSize{"title_bar_taller", 700, {800, 630}, {800, 0}}),
                         zeltir::test::CaseName());

// Shared by the resize and the move tests; the move test does not use `decorated` and `resizable`.
// `failing` names the reads that fail when the event arrives, and `recorded` says whether the
// event must reach the entry.
struct EventCase {
  const char* name;
  bool minimized, maximized, decorated, resizable;
  std::set<std::string> failing;
  bool recorded;
};

class WindowStateResize : public WindowStateStoreTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(WindowStateResize, IsRecordedUnlessMinimizedOrTrulyMaximized) {
  FakePlacedWindow window;
  auto store = start(window);
  window.is_minimized = GetParam().minimized;
  window.is_maximized = GetParam().maximized;
  window.is_decorated = GetParam().decorated;
  window.is_resizable = GetParam().resizable;
  // Set only after the start, which reads some of the same properties and would itself fail.
  window.failing = GetParam().failing;
  window.frame_size = {1000, 730};
  store->window_resized("main", window, {1000, 700});
  const PhysicalSize expected = GetParam().recorded ? PhysicalSize{1000, 700} : PhysicalSize{800, 600};
  EXPECT_EQ((PhysicalSize{store->entry("main")->width, store->entry("main")->height}), expected);
}

// A maximized window is skipped only if it is also decorated and resizable; otherwise its size is
// recorded like a normal one. A state that cannot be read never blocks the recording, so a failed
// read of "minimized" counts as not minimized.
INSTANTIATE_TEST_SUITE_P(
    States, WindowStateResize,
    ::testing::Values(EventCase{"normal", false, false, true, true, {}, true},
                      EventCase{"minimized", true, false, true, true, {}, false},
                      EventCase{"maximized", false, true, true, true, {}, false},
                      EventCase{"maximized_without_frame", false, true, false, true, {}, true},
                      EventCase{"maximized_not_resizable", false, true, true, false, {}, true},
                      EventCase{"minimized_unreadable", true, false, true, true, {"minimized"}, true},
                      EventCase{"maximized_unreadable", false, true, true, true, {"maximized"}, true},
                      EventCase{"decorated_unreadable", false, true, true, true, {"decorated"}, true},
                      EventCase{"resizable_unreadable", false, true, true, true, {"resizable"}, true}),
    zeltir::test::CaseName());

// The fake's frame still gives 800 by 600, so 555 by 444 can only come from the event itself.
TEST_F(WindowStateStoreTest, ResizeTakesTheReportedSizeWhenTheFrameCannotBeRead) {
  FakePlacedWindow window;
  auto store = start(window);
  window.failing = {"inner_position"};
  store->window_resized("main", window, {555, 444});
  EXPECT_EQ(store->entry("main")->width, 555U);
  EXPECT_EQ(store->entry("main")->height, 444U);
}

class WindowStateMove : public WindowStateStoreTest, public ::testing::WithParamInterface<EventCase> {};

// Unlike a resize, a move is recorded while maximized too. The place before the move goes to
// `prev_x` and `prev_y`, which is what lets a maximized window return to its normal place.
TEST_P(WindowStateMove, IsRecordedUnlessMinimized) {
  FakePlacedWindow window;
  auto store = start(window);
  window.is_minimized = GetParam().minimized;
  window.is_maximized = GetParam().maximized;
  window.failing = GetParam().failing;
  store->window_moved("main", window, {300, 200});
  const auto entry = *store->entry("main");
  if (GetParam().recorded) {
    EXPECT_EQ((std::vector{entry.x, entry.y, entry.prev_x, entry.prev_y}), (std::vector{300, 200, 100, 80}));
  } else {
    EXPECT_EQ(entry, kFirstStartRecord);
  }
}

INSTANTIATE_TEST_SUITE_P(States, WindowStateMove,
                         ::testing::Values(EventCase{"normal", false, false, true, true, {}, true},
                                           EventCase{"maximized", false, true, true, true, {}, true},
                                           EventCase{"minimized", true, false, true, true, {}, false},
                                           EventCase{"minimized_unreadable", true, false, true, true, {"minimized"}, true}),
                         zeltir::test::CaseName());

// Uses `load` and a direct `restore`, since `start` would settle the restore at once and leave no
// time in which events are ignored.
TEST_F(WindowStateStoreTest, MovesAndResizesCausedByTheRestoreAreIgnoredUntilItSettled) {
  remember(kRemembered);
  auto store = load();
  FakePlacedWindow window;
  // Events during the restore's own requests, and after it returned while
  // the toolkit still carries them out.
  window.while_positioning = [&] { store->window_moved("main", window, {7, 7}); };
  EXPECT_TRUE(store->restore("main", window, monitors_));
  store->window_moved("main", window, {8, 8});
  store->window_resized("main", window, {1, 1});
  EXPECT_EQ(store->entry("main"), kRemembered);

  store->restore_settled("main");
  store->window_moved("main", window, {300, 200});
  // The previous place is the remembered 200, not 7 or 8: the ignored events did not shift the
  // places either.
  EXPECT_EQ(store->entry("main")->prev_x, 200);
  EXPECT_EQ(store->entry("main")->x, 300);
}

// Wayland: the window's place cannot be read (it reads as 0, 0), so a run
// there keeps the place an X11 session wrote, and still records size and state.
TEST_F(WindowStateStoreTest, WindowThatDoesNotReportItsPlaceKeepsTheSavedOne) {
  remember(kRemembered);
  FakePlacedWindow window;
  window.knows_position = false;
  auto store = start(window);
  window.frame = {0, 0};
  // Were this move recorded, (0, 0) would replace the saved place and push (200, 150) into the
  // previous one.
  store->window_moved("main", window, {0, 0});
  window.frame_size = {900, 730};
  store->window_resized("main", window, {900, 700});
  // Set only after the resize was reported, so that the new size is still recorded as a normal
  // one.
  window.is_maximized = true;
  ASSERT_TRUE(quit(*store, window));
  WindowStateEntry expected = kRemembered;
  expected.width = 900;
  expected.height = 700;
  expected.maximized = true;
  expected.visible = true;
  EXPECT_EQ(file_memory(), (WindowStateMemory{{"main", expected}}));
}

// No move or resize is reported here, so the new values come from reading the window at the close.
// Such a refresh replaces the place without shifting the old one: `prev_x` and `prev_y` stay 0.
TEST_F(WindowStateStoreTest, CloseRequestRefreshesTheEntry) {
  FakePlacedWindow window;
  auto store = start(window);
  window.frame = {400, 300};
  window.frame_size = {900, 730};
  window.is_decorated = false;
  EXPECT_TRUE(store->close_requested("main", window));
  EXPECT_EQ(store->entry("main"), (WindowStateEntry{900, 700, 400, 300, 0, 0, false, true, false, false}));
}

// Who made the window full screen, in order, and what is saved at the end.
struct FullscreenCase {
  const char* name;
  bool user_before;    // the user's own full screen when the page asks
  bool page_releases;  // the page gives it back before the quit
  bool user_after;     // the window's full screen after that
  bool saved;
};

class PageFullscreen : public WindowStateStoreTest, public testing::WithParamInterface<FullscreenCase> {};

TEST_P(PageFullscreen, OnlyTheUsersFullScreenIsRemembered) {
  const FullscreenCase& c = GetParam();
  FakePlacedWindow window;
  auto store = start(window);
  window.is_fullscreen = c.user_before;
  // The store is told before the window changes, because the state it finds at that moment is the
  // user's own, and that is what it remembers while the page holds full screen.
  store->page_fullscreen("main", window, true);
  window.is_fullscreen = true;
  // A second request of the page while it holds it changes nothing.
  store->page_fullscreen("main", window, true);
  EXPECT_TRUE(store->close_requested("main", window));
  EXPECT_EQ(store->entry("main")->fullscreen, c.user_before);
  if (c.page_releases) {
    store->page_fullscreen("main", window, false);
    // Once the page has released it, the window's state is the user's again and is read directly:
    // true here is saved as true.
    window.is_fullscreen = c.user_after;
  }
  ASSERT_TRUE(quit(*store, window));
  EXPECT_EQ(file_memory()->at("main").fullscreen, c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PageFullscreen,
    testing::Values(FullscreenCase{"page_holds_it_at_the_quit", false, false, false, false},
                    FullscreenCase{"page_holds_it_over_the_users", true, false, false, true},
                    FullscreenCase{"page_gave_it_back", false, true, false, false},
                    FullscreenCase{"user_took_it_after_the_page", false, true, true, true}),
    zeltir::test::CaseName());

// The refresh takes over everything or nothing. Here a failed read of "minimized" is an error,
// whereas on a move or resize event it merely counts as not minimized.
TEST_F(WindowStateStoreTest, FailedReadAtACloseLeavesTheEntryAsItWas) {
  for (const char* read : {"maximized", "minimized", "fullscreen", "decorated", "visible", "outer_size",
                           "outer_position", "inner_position"}) {
    SCOPED_TRACE(read);
    remember(kRemembered);
    FakePlacedWindow window;
    auto store = start(window);
    const auto before = store->entry("main");
    // Changes that a partial refresh would carry into the entry, whichever read fails.
    window.frame = {10, 20};
    window.is_decorated = false;
    window.failing = {read};
    const Status closed = store->close_requested("main", window);
    EXPECT_FALSE(closed);
    EXPECT_EQ(closed.error().message, std::string(read) + " failed");
    EXPECT_EQ(store->entry("main"), before);
  }
}

// A title bar of 700 on a frame of 630 leaves no content. The size recorded at the start is kept,
// because a height of 0 would be useless at the next start, while the place is still updated.
TEST_F(WindowStateStoreTest, RefreshKeepsTheSizeWhenTheContentIsEmpty) {
  FakePlacedWindow window;
  auto store = start(window);
  window.title_bar = 700;
  window.frame = {10, 20};
  ASSERT_TRUE(quit(*store, window));
  EXPECT_EQ(file_memory()->at("main"), (WindowStateEntry{800, 600, 10, 20, 0, 0, false, true, true, false}));
}

// The save writes the whole memory back, not just the open windows; otherwise a run that never
// opens a window would lose its place.
TEST_F(WindowStateStoreTest, SaveKeepsEntriesOfWindowsNotOpenThisRun) {
  const WindowStateEntry other{640, 480, 5, 6, 7, 8, false, true, true, false};
  write_file(format_window_state({{"main", kRemembered}, {"nebenfenster", other}}));
  FakePlacedWindow window;
  auto store = start(window);
  ASSERT_TRUE(quit(*store, window));
  EXPECT_EQ(file_memory()->at("nebenfenster"), other);
  EXPECT_EQ(file_memory()->size(), 2U);
}

TEST_F(WindowStateStoreTest, FailedRefreshAtExitLeavesTheFileUntouched) {
  for (const char* read : {"maximized", "minimized", "fullscreen", "decorated", "visible", "outer_size",
                           "outer_position", "inner_position"}) {
    SCOPED_TRACE(read);
    remember(kRemembered);
    const std::string before = file_text();
    FakePlacedWindow window;
    auto store = start(window);
    window.frame = {10, 20};
    window.failing = {read};
    EXPECT_FALSE(quit(*store, window));
    EXPECT_EQ(file_text(), before);
    // The failed save must not leave a temporary file beside the old one either.
    EXPECT_TRUE(other_files().empty());
  }
}

// Only the parent folder is made, and a plain file takes the folder's name. The start finds
// nothing to load and works as a first start; the save must report the failure through its status.
TEST_F(WindowStateStoreTest, SaveFailsCleanlyWhenTheFolderCannotBeMade) {
  fs::create_directories(folder().parent_path());
  std::ofstream(folder()) << "a file where the folder should be";
  FakePlacedWindow window;
  auto store = start(window);
  EXPECT_FALSE(quit(*store, window));
}

// The store ignores what was not chosen in both directions: it requests no place or decorations,
// and neither the reported move nor the later frame and full screen reach the file, which keeps
// (200, 150) and false from before.
TEST_F(WindowStateStoreTest, OnlyTheChosenPropertiesAreRestoredAndWatched) {
  remember(kRemembered);
  FakePlacedWindow window;
  auto store = start(window, kSize | kVisible);
  EXPECT_EQ(window.requests, (Requests{"set_content_size 1000x700", "show", "focus"}));
  store->window_moved("main", window, {1, 2});
  window.frame = {3, 4};
  window.is_fullscreen = true;
  ASSERT_TRUE(quit(*store, window));
  EXPECT_EQ(file_memory()->at("main"), (WindowStateEntry{1000, 700, 200, 150, 0, 0, false, true, true, false}));
}

}  // namespace
}  // namespace shell
