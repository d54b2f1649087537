// At scale factor 2 on a 1920 × 1080 screen (960 × 540 logical pixels) the
// portal window's minimum of 480 × 560 logical pixels of content would not
// fit: the window keeps its minimum within the monitor's work area, as the
// window manager reads it from the window's size hints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "support/window_test.hpp"

// Last: X11's macros would break the headers above.
#include <gdk/gdkx.h>

namespace {

struct Rechteck {
  int breite = 0;
  int hoehe = 0;
};

std::string fenster_id() {
  return std::to_string(GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(app_test::main_window()))));
}

// Numbers after the first '=' or ':' of the property xprop prints.
std::optional<std::array<int, 4>> vier_zahlen(const std::string& text) {
  const auto anfang = text.find_first_of("=:");
  if (anfang == std::string::npos) return std::nullopt;
  std::array<int, 4> zahlen{};
  const int gelesen =
      std::sscanf(text.c_str() + anfang + 1, " %d , %d , %d , %d", &zahlen[0], &zahlen[1], &zahlen[2], &zahlen[3]);
  if (gelesen != 4) return std::nullopt;
  return zahlen;
}

// The work area of the screen in device pixels, as the window manager sets it.
std::optional<Rechteck> arbeitsflaeche() {
  const auto text = app_test::run_program({"xprop", "-root", "_NET_WORKAREA"});
  const auto zahlen = text ? vier_zahlen(*text) : std::nullopt;
  if (!zahlen) return std::nullopt;
  return Rechteck{(*zahlen)[2], (*zahlen)[3]};
}

// The frame the window manager draws around the window: left, right, top, bottom.
std::optional<std::array<int, 4>> rahmen() {
  const auto text = app_test::run_program({"xprop", "-id", fenster_id(), "_NET_FRAME_EXTENTS"});
  return text ? vier_zahlen(*text) : std::nullopt;
}

// The minimum size in the window's size hints, in device pixels.
std::optional<Rechteck> mindestgroesse() {
  const auto text = app_test::run_program({"xprop", "-id", fenster_id(), "WM_NORMAL_HINTS"});
  if (!text) return std::nullopt;
  std::istringstream zeilen(*text);
  std::string zeile;
  while (std::getline(zeilen, zeile)) {
    Rechteck r;
    if (std::sscanf(zeile.c_str(), " program specified minimum size: %d by %d", &r.breite, &r.hoehe) == 2) return r;
  }
  return std::nullopt;
}

TEST(HoherSkalierungsfaktor, MindestgroesseBleibtInDerArbeitsflaeche) {
  GtkWindow* fenster = app_test::main_window();
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(fenster)); }));
  ASSERT_EQ(gtk_widget_get_scale_factor(GTK_WIDGET(fenster)), 2);
  std::optional<std::array<int, 4>> r;
  ASSERT_TRUE(window_test::spin_until([&] { return (r = rahmen()).has_value(); }));
  const auto flaeche = arbeitsflaeche();
  ASSERT_TRUE(flaeche);
  ASSERT_EQ(flaeche->breite, 1920);
  ASSERT_EQ(flaeche->hoehe, 1080);
  std::optional<Rechteck> minimum;
  // The frame is known once the window manager has framed the window.
  EXPECT_TRUE(window_test::spin_until([&] {
    minimum = mindestgroesse();
    return minimum && minimum->hoehe + (*r)[2] + (*r)[3] <= flaeche->hoehe;
  })) << (minimum ? std::to_string(minimum->hoehe) : "no hints") << " + frame " << (*r)[2] + (*r)[3];
  ASSERT_TRUE(minimum);
  // Where there is room, the minimum is as described: 480 logical pixels.
  EXPECT_EQ(minimum->breite, 960);
  EXPECT_LE(minimum->breite + (*r)[0] + (*r)[1], flaeche->breite);
}

TEST(HoherSkalierungsfaktor, DasFensterPasstGanzAufDenBildschirm) {
  GtkWindow* fenster = app_test::main_window();
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(fenster)); }));
  GdkRectangle aussen{};
  EXPECT_TRUE(window_test::spin_until([&] {
    gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(fenster)), &aussen);
    return aussen.width <= 960 && aussen.height <= 540;
  })) << aussen.width << " × " << aussen.height << " logical pixels";
  app_test::screenshot_if_asked("hidpi");
}

}  // namespace
