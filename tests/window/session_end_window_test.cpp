// The end of a desktop session: the application registers with the session
// manager (support/fake_session_manager.cpp) and, asked before a logout
// whether the session may end, writes its window's placement before it says
// yes.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app_window.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

fs::path zustandsdatei() {
  GApplication* app = g_application_get_default();
  return fs::path(g_get_user_config_dir()) / g_application_get_application_id(app) / ".window-state.json";
}

TEST(Sitzungsende, VorDemAbmeldenSchreibtDieAnwendungDiePlatzierung) {
  ASSERT_TRUE(app_test::open_page(window_test::portal().url("/")));
  window_test::spin_for(500ms);  // the window has settled: nothing else writes the file now
  fs::remove(zustandsdatei());

  struct Antwort {
    bool da = false;
    bool ja = false;
  } antwort;
  g_dbus_connection_call(
      g_application_get_dbus_connection(g_application_get_default()), "org.gnome.SessionManager",
      "/org/gnome/SessionManager", "test.SessionManager", "QueryEnd", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, 20000,
      nullptr,
      +[](GObject* bus, GAsyncResult* result, gpointer data) {
        auto* a = static_cast<Antwort*>(data);
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
        a->ja = reply != nullptr;
        if (reply) g_variant_unref(reply);
        a->da = true;
      },
      &antwort);
  // The session manager answers once the application has said the session may end.
  ASSERT_TRUE(window_test::spin_until([&] { return antwort.da; }, 25s));
  EXPECT_TRUE(antwort.ja);
  EXPECT_TRUE(fs::exists(zustandsdatei()));
}

}  // namespace
