// The built-in window icon must be the icon drawing, upright and in R, G, B, A order:
// a flipped image or swapped channels would still be a valid 32 × 32 picture.
#include "shell/gtk/window_icon.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using Rgba = std::array<int, 4>;

constexpr Rgba transparent{0, 0, 0, 0};
constexpr Rgba white{0xff, 0xff, 0xff, 0xff};
constexpr Rgba rim{0xd3, 0xd8, 0xdd, 0xff};
constexpr Rgba ink{0x0a, 0x0a, 0x0a, 0xff};
constexpr Rgba teal{0x00, 0xc9, 0xa7, 0xff};

struct Probe {
  const char* where;
  int x;
  int y;
  Rgba expected;
};

// Pixels that lie wholly inside one shape of the drawing, so they carry its exact colour.
constexpr Probe probes[] = {
    {"top left corner, outside the rounded tile", 0, 0, transparent},
    {"top right corner", 31, 0, transparent},
    {"bottom left corner", 0, 31, transparent},
    {"bottom right corner", 31, 31, transparent},
    {"rim along the top edge", 16, 1, rim},
    {"rim along the left edge", 1, 16, rim},
    {"tile left of the Z", 4, 16, white},
    {"top bar of the Z", 10, 10, ink},
    {"bottom bar of the Z", 10, 22, ink},
    {"raised dot, top right", 24, 10, teal},
    {"below the dot, where a flipped image would put it", 24, 21, white},
};

TEST(WindowIcon, IsThirtyTwoPixelsSquare) {
  const shell::gtk::RgbaIcon icon = shell::gtk::window_icon();
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
  EXPECT_NE(icon.pixels, nullptr);
}

TEST(WindowIcon, ShowsTheDrawingUprightInRgbaOrder) {
  const shell::gtk::RgbaIcon icon = shell::gtk::window_icon();
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.where);
    const unsigned char* pixel = icon.pixels + (probe.y * icon.width + probe.x) * 4;
    for (int channel = 0; channel < 4; ++channel) {
      // Allows for rounding in the renderer, never for a different colour.
      EXPECT_LE(std::abs(pixel[channel] - probe.expected[channel]), 2) << "channel " << channel;
    }
  }
}

}  // namespace
