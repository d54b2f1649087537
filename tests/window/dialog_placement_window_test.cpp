// A small dialog of the window comes up over the window, maximized or not,
// under an X11 window manager and under GNOME's compositor: not at the
// screen's top left, where a new window of its own would go. Under Wayland
// no client is told where its windows are, so there the places are found
// with the compositor's remote pointer: sent to the screen's corner and on
// from there, it lands in a window at a point the window's motion events
// name.
#include <gdk/gdkwayland.h>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <ostream>
#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "remote_keyboard.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::app;
using namespace std::chrono_literals;

struct Point {
  int x = 0;
  int y = 0;
};

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool contains(const Area& inner) const {
    return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width && inner.y + inner.height <= y + height;
  }
};

std::ostream& operator<<(std::ostream& out, const Area& area) {
  return out << area.width << " × " << area.height << " at " << area.x << ", " << area.y;
}

bool on_wayland() { return GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()); }

// The last pointer motion the application saw: over which toplevel, and
// where in it.
struct Seen {
  GdkWindow* toplevel = nullptr;
  Point at;
  unsigned count = 0;
};
Seen seen;

void watch_pointer(GdkEvent* event, gpointer) {
  if (event->type == GDK_MOTION_NOTIFY || event->type == GDK_ENTER_NOTIFY) {
    double x = event->type == GDK_MOTION_NOTIFY ? event->motion.x : event->crossing.x;
    double y = event->type == GDK_MOTION_NOTIFY ? event->motion.y : event->crossing.y;
    GdkWindow* window = event->any.window;
    while (window && gdk_window_get_window_type(window) == GDK_WINDOW_CHILD) {
      gdk_window_coords_to_parent(window, x, y, &x, &y);
      window = gdk_window_get_parent(window);
    }
    seen = {window, {static_cast<int>(x), static_cast<int>(y)}, seen.count + 1};
  }
  gtk_main_do_event(event);
}

// Where the pointer at `target` on the screen lands: the toplevel and the
// point in it; no toplevel where it lands on none of ours.
Seen pointer_at(Point target) {
  // Held by the screen's edges: afterwards the pointer is at 0, 0.
  EXPECT_TRUE(app_test::remote_pointer_by(-100000, -100000));
  EXPECT_TRUE(app_test::remote_pointer_by(target.x, target.y));
  const unsigned before = seen.count;
  if (!window_test::spin_until([&] { return seen.count != before && seen.at.x >= 0; }, 1s)) return {};
  // The last of the motions the two moves gave.
  window_test::spin_for(100ms);
  return seen;
}

// The top left corner of the toplevel on the screen: GDK's where the
// windowing system tells it, else found with the pointer, which `probe`
// brings into the window. Nothing where the pointer lands elsewhere.
std::optional<Point> origin(GtkWindow* window, Point probe) {
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  if (!on_wayland()) {
    Point p;
    gdk_window_get_origin(native, &p.x, &p.y);
    return p;
  }
  const Seen landed = pointer_at(probe);
  if (landed.toplevel != native) return std::nullopt;
  return Point{probe.x - landed.at.x, probe.y - landed.at.y};
}

// The window's content, below its title bar and inside its shadow, on the screen.
Area content(GtkWindow* window, Point window_origin) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
  int x = 0;
  int y = 0;
  gtk_widget_translate_coordinates(child, GTK_WIDGET(window), 0, 0, &x, &y);
  return {window_origin.x + x, window_origin.y + y, gtk_widget_get_allocated_width(child),
          gtk_widget_get_allocated_height(child)};
}

struct Fall {
  const char* name;
  bool maximized;
};
void PrintTo(const Fall& fall, std::ostream* out) { *out << fall.name; }

class DialogUeberDemFenster : public testing::TestWithParam<Fall> {
 protected:
  void SetUp() override {
    if (on_wayland()) {
      ASSERT_TRUE(app_test::remote_keyboard_ready());
    }
    gdk_event_handler_set(watch_pointer, nullptr, nullptr);
  }
  void TearDown() override {
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
    for (GtkMessageDialog* dialog : window_test::message_dialogs()) gtk_widget_destroy(GTK_WIDGET(dialog));
  }
};

TEST_P(DialogUeberDemFenster, LiegtMittigImFenster) {
  GtkWindow* fenster = app_test::main_window();
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(fenster)); }));
  const auto maximiert = [&] {
    return (gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(fenster))) & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  };
  if (GetParam().maximized) {
    gtk_window_maximize(fenster);
  } else {
    gtk_window_unmaximize(fenster);
  }
  ASSERT_TRUE(window_test::spin_until([&] { return maximiert() == GetParam().maximized; }));
  window_test::spin_for(300ms);  // the window manager's last configure

  std::atomic<bool> answered{false};
  app()->show_message({"Hinweis", "Ein Hinweis über dem Fenster.", shell::MessageKind::Info, "OK", std::nullopt,
                       "main"},
                      [&](shell::MessageAnswer) { answered = true; });
  ASSERT_TRUE(window_test::spin_until([] {
    const auto dialogs = window_test::message_dialogs();
    return !dialogs.empty() && gtk_widget_get_mapped(GTK_WIDGET(dialogs.front()));
  }));
  GtkWindow* dialog = GTK_WINDOW(window_test::message_dialogs().front());
  window_test::spin_for(300ms);  // placed and drawn

  // A point well inside the window, and clear of where a centred dialog lies.
  const int breite = gtk_widget_get_allocated_width(GTK_WIDGET(fenster));
  const int hoehe = gtk_widget_get_allocated_height(GTK_WIDGET(fenster));
  std::optional<Point> fenster_ecke;
  for (const Point probe : {Point{120, 120}, Point{breite / 2, 120}, Point{120, hoehe / 2}}) {
    if ((fenster_ecke = origin(fenster, probe))) break;
  }
  ASSERT_TRUE(fenster_ecke) << "the pointer finds the window nowhere";
  const Area fensterinhalt = content(fenster, *fenster_ecke);
  // Down the window's middle: GTK centres a dialog, GNOME's compositor puts
  // it a third of the way down.
  const int mitte = fensterinhalt.x + fensterinhalt.width / 2;
  std::optional<Point> dialog_ecke;
  for (int y = fensterinhalt.y + 20; !dialog_ecke && y < fensterinhalt.y + fensterinhalt.height; y += 60) {
    dialog_ecke = origin(dialog, {mitte, y});
  }
  ASSERT_TRUE(dialog_ecke) << "the dialog is nowhere over the middle of the window " << fensterinhalt;
  const Area dialoginhalt = content(dialog, *dialog_ecke);
  EXPECT_TRUE(fensterinhalt.contains(dialoginhalt)) << dialoginhalt << " not within " << fensterinhalt;
  EXPECT_NEAR(dialoginhalt.x + dialoginhalt.width / 2, mitte, 4) << dialoginhalt << " in " << fensterinhalt;
  app_test::screenshot_if_asked(GetParam().maximized ? "dialog-maximized" : "dialog-normal");
  // Placed, it is an ordinary window again: the window behind it takes the
  // keyboard back when the user goes there.
  EXPECT_FALSE(gtk_window_get_modal(dialog));
  EXPECT_TRUE(window_test::spin_until(
      [&] { return !gdk_window_get_modal_hint(gtk_widget_get_window(GTK_WIDGET(dialog))); }));
}

INSTANTIATE_TEST_SUITE_P(Fenster, DialogUeberDemFenster,
                         testing::Values(Fall{"Maximiert", true}, Fall{"Normal", false}), zeltir::test::CaseName());

}  // namespace
