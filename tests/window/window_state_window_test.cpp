// The window-state store with real GTK windows under a real window manager
// or Wayland compositor: a window is moved and sized, closed, and found there
// again by the next start, which is a new store on the same file with a new
// window.
#include <gdk/gdkwayland.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/gtk/window_state_gtk.hpp"
#include "shell/window_state_json.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"
#include "support/temp_folder.hpp"

namespace shell::gtk {
namespace {

namespace fs = std::filesystem;
using window_test::spin_until;

// Waits until the store has looked at the window as the window manager left
// it: it looks once the window has been still for a moment.
void settle(const GtkWindowState& state) { EXPECT_TRUE(spin_until([&] { return state.settled_for_testing(); })); }

struct Geometry {
  int x, y, width, height;
  bool operator==(const Geometry&) const = default;
};

void PrintTo(const Geometry& g, std::ostream* os) {
  *os << g.width << "x" << g.height << " at " << g.x << "," << g.y;
}

// Frame position and content size, in logical pixels.
Geometry geometry(GtkWindow* window) {
  GdkRectangle frame{};
  if (GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window))) {
    gdk_window_get_frame_extents(native, &frame);
  }
  int width = 0, height = 0;
  gtk_window_get_size(window, &width, &height);
  return {frame.x, frame.y, width, height};
}

bool maximized(GtkWindow* window) {
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  return native != nullptr && (gdk_window_get_state(native) & GDK_WINDOW_STATE_MAXIMIZED) != 0;
}

constexpr Geometry kPlace{300, 200, 700, 500};

// Wayland tells a client neither where its window is nor where it moved.
bool places_known() { return !GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()); }

// At kPlace's size, and at its place where the system tells it.
bool at_place(GtkWindow* window) {
  const Geometry g = geometry(window);
  return g.width == kPlace.width && g.height == kPlace.height &&
         (!places_known() || (g.x == kPlace.x && g.y == kPlace.y));
}

class WindowStateWindowTest : public ::testing::Test {
 protected:
  fs::path file() const { return root_ / "de.zeltir.hub" / ".window-state.json"; }
  std::string file_text() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A start: a new store on the file and a new window, restored and shown.
  GtkWindow* start(GtkWindowState& state) {
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_default_size(window, 640, 480);
    state.attach(window, "main");
    EXPECT_TRUE(spin_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)) != FALSE; }));
    settle(state);
    return window;
  }

  // What the user does before quitting: move and size the window.
  static void move_and_size(const GtkWindowState& state, GtkWindow* window) {
    gtk_window_move(window, kPlace.x, kPlace.y);
    gtk_window_resize(window, kPlace.width, kPlace.height);
    ASSERT_TRUE(spin_until([&] { return at_place(window); })) << ::testing::PrintToString(geometry(window));
    settle(state);
  }

  // The user closes the window, which ends the application; the store saves.
  void close_and_quit(GtkWindowState& state, GtkWindow* window) const {
    bool destroyed = false;
    g_signal_connect_swapped(window, "destroy", G_CALLBACK(+[](bool* flag) { *flag = true; }), &destroyed);
    gtk_window_close(window);
    ASSERT_TRUE(spin_until([&] { return destroyed; }));
    state.save();
    ASSERT_TRUE(fs::exists(file()));
  }

  zeltir::test::TempFolder temp_{"window-state-window"};
  const fs::path& root_ = temp_.path();
};

TEST_F(WindowStateWindowTest, MovedAndSizedWindowComesBackThereAtThatSize) {
  {
    GtkWindowState state(file(), 63);
    GtkWindow* window = start(state);
    move_and_size(state, window);
    close_and_quit(state, window);
  }
  const std::string saved = file_text();
  GtkWindowState state(file(), 63);
  GtkWindow* window = start(state);
  EXPECT_TRUE(spin_until([&] { return at_place(window); })) << ::testing::PrintToString(geometry(window));
  EXPECT_FALSE(maximized(window));
  // The restore's own moves and resizes are not remembered as the user's.
  close_and_quit(state, window);
  EXPECT_EQ(file_text(), saved);
}

// A first start that ends maximized: the next start's window, left
// maximized, has the size the first one started with.
TEST_F(WindowStateWindowTest, FirstStartMaximizedComesBackToItsFirstSize) {
  Geometry first{};
  {
    GtkWindowState state(file(), 63);
    GtkWindow* window = start(state);
    first = geometry(window);
    gtk_window_maximize(window);
    ASSERT_TRUE(spin_until([&] { return maximized(window); }));
    settle(state);
    close_and_quit(state, window);
  }
  GtkWindowState state(file(), 63);
  GtkWindow* window = start(state);
  ASSERT_TRUE(spin_until([&] { return maximized(window); }));
  settle(state);
  gtk_window_unmaximize(window);
  EXPECT_TRUE(spin_until([&] {
    const Geometry g = geometry(window);
    return !maximized(window) && g.width == first.width && g.height == first.height;
  })) << ::testing::PrintToString(geometry(window)) << " after " << ::testing::PrintToString(first);
  gtk_widget_destroy(GTK_WIDGET(window));
}

// A place saved by an X11 session survives a run that resizes the window,
// on Wayland too, where the window cannot be put there.
TEST_F(WindowStateWindowTest, SavedPlaceSurvivesARunThatResizes) {
  WindowStateEntry saved{640, 480, kPlace.x, kPlace.y, 0, 0, false, true, true, false};
  fs::create_directories(file().parent_path());
  std::ofstream(file(), std::ios::binary) << format_window_state({{"main", saved}});
  {
    GtkWindowState state(file(), 63);
    GtkWindow* window = start(state);
    gtk_window_resize(window, kPlace.width, kPlace.height);
    ASSERT_TRUE(spin_until([&] { return at_place(window); })) << ::testing::PrintToString(geometry(window));
    settle(state);
    close_and_quit(state, window);
  }
  saved.width = kPlace.width;
  saved.height = kPlace.height;
  EXPECT_EQ(parse_window_state(file_text()), (WindowStateMemory{{"main", saved}}));
}

// A lost display ends the process without a moment to save (GDK exits on
// X11 and on Wayland alike), so a settled resize is in the file at once.
TEST_F(WindowStateWindowTest, SettledResizeIsInTheFileWithoutAQuit) {
  GtkWindowState state(file(), 63);
  GtkWindow* window = start(state);
  move_and_size(state, window);
  const auto entry = parse_window_state(file_text()).value_or(WindowStateMemory{})["main"];
  const Geometry saved{entry.x, entry.y, static_cast<int>(entry.width), static_cast<int>(entry.height)};
  EXPECT_EQ(saved, (places_known() ? kPlace : Geometry{0, 0, kPlace.width, kPlace.height}));
  gtk_widget_destroy(GTK_WIDGET(window));
}

// Maximized and full screen: the window comes back in that state, and
// leaving it finds the place and size from before.
struct StateCase {
  const char* name;
  GdkWindowState state;
  void (*enter)(GtkWindow*);
  void (*leave)(GtkWindow*);
};

class WindowStateWindowStates : public WindowStateWindowTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  bool in_state(GtkWindow* window) const {
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
    return native != nullptr && (gdk_window_get_state(native) & GetParam().state) != 0;
  }
};

// The saved entry, less the place before the last move (which leaving the
// state moves through).
WindowStateEntry saved_placement(const std::string& text) {
  WindowStateEntry entry = parse_window_state(text).value_or(WindowStateMemory{})["main"];
  entry.prev_x = entry.prev_y = 0;
  return entry;
}

// Every restart, however many: leaving the state gives back the size (and
// place) from before, so the file keeps what the first run wrote.
TEST_P(WindowStateWindowStates, WindowComesBackInTheStateAndKeepsItsNormalPlace) {
  {
    GtkWindowState state(file(), 63);
    GtkWindow* window = start(state);
    move_and_size(state, window);
    GetParam().enter(window);
    ASSERT_TRUE(spin_until([&] { return in_state(window); }));
    settle(state);
    close_and_quit(state, window);
  }
  const WindowStateEntry saved = saved_placement(file_text());
  for (int restart = 1; restart <= 3; ++restart) {
    SCOPED_TRACE(restart);
    GtkWindowState state(file(), 63);
    GtkWindow* window = start(state);
    EXPECT_TRUE(spin_until([&] { return in_state(window); }));
    settle(state);
    GetParam().leave(window);
    EXPECT_TRUE(spin_until([&] { return !in_state(window) && at_place(window); }))
        << ::testing::PrintToString(geometry(window));
    settle(state);
    GetParam().enter(window);
    ASSERT_TRUE(spin_until([&] { return in_state(window); }));
    settle(state);
    close_and_quit(state, window);
    EXPECT_EQ(saved_placement(file_text()), saved);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, WindowStateWindowStates,
    ::testing::Values(StateCase{"Maximized", GDK_WINDOW_STATE_MAXIMIZED, gtk_window_maximize, gtk_window_unmaximize},
                      StateCase{"FullScreen", GDK_WINDOW_STATE_FULLSCREEN, gtk_window_fullscreen,
                                gtk_window_unfullscreen}),
    zeltir::test::CaseName());

}  // namespace
}  // namespace shell::gtk
