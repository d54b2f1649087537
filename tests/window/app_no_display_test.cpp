// The product without a display: the program itself, started with neither
// DISPLAY nor WAYLAND_DISPLAY, reports the failed start once on stderr and
// aborts, writing nothing else.
#include <gtest/gtest.h>

#include "app_start_failure.hpp"

namespace {

TEST(OhneAnzeige, MeldetDenStartfehlerEinmalUndBrichtAb) {
  gchar** umgebung = g_get_environ();
  umgebung = g_environ_unsetenv(umgebung, "DISPLAY");
  umgebung = g_environ_unsetenv(umgebung, "WAYLAND_DISPLAY");
  EXPECT_EQ(app_test::startfehler(app_test::bis_zum_ende({ZELTIR_HUB_PROGRAM}, umgebung)),
            "keine grafische Sitzung erreichbar (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)");
}

}  // namespace
