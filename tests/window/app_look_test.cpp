// How the start and offline pages look in the window: a white page with the
// column centred, the brand mark's raised teal dot, and the button in the
// brand's green. Colours are read from the rendered page.
#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using app_test::in_page;

struct Rechteck {
  double links = 0;
  double oben = 0;
  double breite = 0;
  double hoehe = 0;
  double mitte_x() const { return links + breite / 2; }
  double mitte_y() const { return oben + hoehe / 2; }
};

// The box of the first element the selector finds, in CSS pixels of the view.
Rechteck box(const std::string& selektor) {
  std::istringstream werte(in_page("(() => { const r = document.querySelector('" + selektor +
                                   "').getBoundingClientRect(); return [r.left, r.top, r.width, r.height].join(' '); })()"));
  Rechteck r;
  werte >> r.links >> r.oben >> r.breite >> r.hoehe;
  return r;
}

// The box of the brand mark's first text ("ZELTIR").
Rechteck box_des_markentexts() {
  std::istringstream werte(in_page(
      "(() => { const b = document.createRange(); b.selectNodeContents(document.querySelector('.marke').firstChild);"
      " const r = b.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].join(' '); })()"));
  Rechteck r;
  werte >> r.links >> r.oben >> r.breite >> r.hoehe;
  return r;
}

using Farbe = std::array<int, 3>;

// The colour the view shows at a point, read from a snapshot of what it shows.
Farbe farbe_bei(double x, double y) {
  struct Bild {
    bool fertig = false;
    cairo_surface_t* flaeche = nullptr;
  } bild;
  webkit_web_view_get_snapshot(
      app_test::main_view(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* view, GAsyncResult* ergebnis, gpointer daten) {
        auto* b = static_cast<Bild*>(daten);
        b->flaeche = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), ergebnis, nullptr);
        b->fertig = true;
      },
      &bild);
  window_test::spin_until([&] { return bild.fertig; });
  if (!bild.flaeche) return {-1, -1, -1};
  cairo_surface_flush(bild.flaeche);
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(bild.flaeche) ||
      y >= cairo_image_surface_get_height(bild.flaeche)) {
    cairo_surface_destroy(bild.flaeche);
    return {-1, -1, -1};
  }
  const unsigned char* daten = cairo_image_surface_get_data(bild.flaeche);
  const int zeile = cairo_image_surface_get_stride(bild.flaeche);
  const auto punkt = *reinterpret_cast<const std::uint32_t*>(daten + static_cast<int>(y) * zeile +
                                                            static_cast<int>(x) * 4);
  cairo_surface_destroy(bild.flaeche);
  return {static_cast<int>((punkt >> 16) & 0xff), static_cast<int>((punkt >> 8) & 0xff),
          static_cast<int>(punkt & 0xff)};
}

struct Seite {
  std::string name;
  std::string adresse;
  bool mit_knopf;
};

void PrintTo(const Seite& s, std::ostream* out) { *out << s.adresse; }

class Aussehen : public testing::TestWithParam<Seite> {};

TEST_P(Aussehen, SpalteMittigMarkeMitErhobenemPunkt) {
  ASSERT_TRUE(app_test::open_page(GetParam().adresse));
  const double breite = std::stod(in_page("String(innerWidth)"));
  const double hoehe = std::stod(in_page("String(innerHeight)"));

  const Rechteck spalte = box("main");
  EXPECT_NEAR(spalte.mitte_x(), breite / 2, 1.0);
  EXPECT_NEAR(spalte.mitte_y(), hoehe / 2, 1.0);
  EXPECT_LE(spalte.breite, 26 * 16.0);
  EXPECT_EQ(farbe_bei(5, 5), (Farbe{255, 255, 255}));

  // A small round dot, .22em of the mark's 1.1rem, in the upper half of the line.
  const Rechteck punkt = box(".punkt");
  EXPECT_NEAR(punkt.breite, 0.22 * 1.1 * 16, 0.5);
  EXPECT_NEAR(punkt.hoehe, punkt.breite, 0.01);
  const Rechteck text = box_des_markentexts();
  EXPECT_LT(punkt.oben + punkt.hoehe, text.mitte_y());
  EXPECT_GT(punkt.links, text.links + text.breite - 1);
  EXPECT_EQ(farbe_bei(punkt.mitte_x(), punkt.mitte_y()), (Farbe{0x00, 0xc9, 0xa7}));

  if (GetParam().mit_knopf) {
    const Rechteck knopf = box("#erneut");
    EXPECT_NEAR(knopf.mitte_x(), breite / 2, 1.0);
    EXPECT_EQ(farbe_bei(knopf.links + 4, knopf.mitte_y()), (Farbe{0x00, 0x7b, 0x66}));
  }
  app_test::screenshot_if_asked(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Seiten, Aussehen,
                         testing::Values(Seite{"start", "hubapp://localhost/index.html", false},
                                         Seite{"offline", "hubapp://localhost/offline.html", true}),
                         zeltir::test::CaseName());

}  // namespace
