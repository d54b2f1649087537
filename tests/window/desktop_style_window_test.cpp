// The desktop's dark style, followed while the application runs: the
// settings portal's stand-in on the private bus (support/fake_settings_portal.cpp)
// switches org.freedesktop.appearance color-scheme, and GTK's dark variant
// (the bubbles over the page with it), our own pages and the portal's pages
// follow it, and back.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>

#include "app_display.hpp"
#include "app_window.hpp"
#include "regeln/portal.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

bool gtk_dunkel() {
  gboolean dunkel = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dunkel, nullptr);
  return dunkel != FALSE;
}

// As the desktop does when the user switches its style.
void desktop_stil(guint32 farbschema) {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  ASSERT_NE(bus, nullptr);
  GVariant* answer = g_dbus_connection_call_sync(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                 "de.zeltir.test.FakeSettings", "Set", g_variant_new("(u)", farbschema),
                                                 nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  ASSERT_NE(answer, nullptr);
  g_variant_unref(answer);
  g_object_unref(bus);
}

// The ground the download indicator is drawn on, light or dark, as the
// theme's colours make it; its bubble and the link's take the same.
bool anzeige_hell() {
  GtkWidget* anzeige = window_test::find_widget(GTK_WIDGET(app_test::main_window()), [](GtkWidget* widget) {
    return g_strcmp0(gtk_widget_get_name(widget), "download-indicator") == 0;
  });
  if (!anzeige) return false;
  GdkRGBA* grund = nullptr;
  gtk_style_context_get(gtk_widget_get_style_context(anzeige), GTK_STATE_FLAG_NORMAL, "background-color", &grund,
                        nullptr);
  const bool hell = grund && 0.2126 * grund->red + 0.7152 * grund->green + 0.0722 * grund->blue > 0.5;
  if (grund) gdk_rgba_free(grund);
  return hell;
}

std::string seite_dunkel() { return app_test::in_page("matchMedia('(prefers-color-scheme: dark)').matches"); }

std::string grund() { return app_test::in_page("getComputedStyle(document.body).backgroundColor"); }

class DunklerStil : public testing::Test {
 protected:
  void TearDown() override {
    desktop_stil(0);
    window_test::spin_until([] { return !gtk_dunkel(); });
  }
};

TEST_F(DunklerStil, FensterUndEigeneSeitenFolgenDemDesktopImLauf) {
  const std::string offline = app_test::offline_page(regeln::Portal::standard().start_url().href());
  ASSERT_TRUE(app_test::open_page(offline));
  EXPECT_FALSE(gtk_dunkel());
  EXPECT_EQ(seite_dunkel(), "false");
  EXPECT_EQ(grund(), "rgb(255, 255, 255)");
  EXPECT_TRUE(anzeige_hell());

  desktop_stil(1);
  ASSERT_TRUE(window_test::spin_until(gtk_dunkel));
  EXPECT_TRUE(window_test::spin_until([] { return seite_dunkel() == "true"; })) << seite_dunkel();
  EXPECT_EQ(grund(), "rgb(24, 24, 27)");
  EXPECT_FALSE(anzeige_hell());
  app_test::screenshot_if_asked("dunkel");

  desktop_stil(2);
  EXPECT_TRUE(window_test::spin_until([] { return !gtk_dunkel(); }));
  EXPECT_TRUE(window_test::spin_until([] { return seite_dunkel() == "false"; })) << seite_dunkel();
  EXPECT_EQ(grund(), "rgb(255, 255, 255)");
}

TEST_F(DunklerStil, PortalseitenSehenDasselbeWieDieMaschine) {
  ASSERT_TRUE(app_test::open_page(window_test::portal().url("/")));
  EXPECT_EQ(seite_dunkel(), "false");
  desktop_stil(1);
  ASSERT_TRUE(window_test::spin_until(gtk_dunkel));
  EXPECT_TRUE(window_test::spin_until([] { return seite_dunkel() == "true"; })) << seite_dunkel();
}

}  // namespace
