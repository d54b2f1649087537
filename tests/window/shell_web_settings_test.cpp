// What web content may do is set on every window, not inherited: no
// inspector, no file URL reaching other files, no window without a gesture,
// no clipboard access of its own, and GPU compositing as the machine allows.
#include <gtest/gtest.h>

#include "shell/gtk/web_context.hpp"
#include "shell/hardware_acceleration.hpp"
#include "support/shell_application.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::app;

TEST(ShellWebSettings, EveryWindowGetsTheSettingsOfItsOwn) {
  ASSERT_TRUE(app()->create_window(window_test::window_spec("regeln", "hubapp://localhost/index.html")));
  WebKitSettings* settings = webkit_web_view_get_settings(window_test::web_view(app()->window("regeln")));
  EXPECT_TRUE(webkit_settings_get_enable_javascript(settings));
  EXPECT_FALSE(webkit_settings_get_enable_developer_extras(settings));
  EXPECT_FALSE(webkit_settings_get_javascript_can_open_windows_automatically(settings));
  EXPECT_FALSE(webkit_settings_get_javascript_can_access_clipboard(settings));
  EXPECT_FALSE(webkit_settings_get_allow_file_access_from_file_urls(settings));
  EXPECT_FALSE(webkit_settings_get_allow_universal_access_from_file_urls(settings));
  EXPECT_FALSE(webkit_settings_get_allow_top_navigation_to_data_urls(settings));
  EXPECT_FALSE(webkit_settings_get_disable_web_security(settings));
  EXPECT_FALSE(webkit_settings_get_enable_write_console_messages_to_stdout(settings));
  EXPECT_STREQ(webkit_settings_get_user_agent(settings), window_test::kShellTestUserAgent);
  gtk_window_close(window_test::gtk_window(app()->window("regeln")));
  window_test::spin_until([] { return app()->window("regeln") == nullptr; });
}

TEST(ShellWebSettings, PagesAreCompositedOnTheGpuOnlyWhereTheMachineHasOne) {
  ASSERT_TRUE(app()->create_window(window_test::window_spec("gpu", "hubapp://localhost/index.html")));
  WebKitSettings* settings = webkit_web_view_get_settings(window_test::web_view(app()->window("gpu")));
  const bool on = shell::machine_acceleration() == shell::Acceleration::On;
  EXPECT_EQ(shell::machine_acceleration(), shell::decide_acceleration(shell::machine_graphics_facts()));
  EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(settings),
            on ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // Without it, the engine sets up GL in this process for nothing.
  EXPECT_EQ(g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER") != nullptr, !on);
  gtk_window_close(window_test::gtk_window(app()->window("gpu")));
  window_test::spin_until([] { return app()->window("gpu") == nullptr; });
}

// The choice is this process's: a browser the opener starts gets the
// user's environment.
TEST(ShellWebSettings, ProgramsTheShellStartsDoNotInheritTheEnginesChoice) {
  GAppLaunchContext* context = g_app_launch_context_new();
  shell::gtk::keep_engine_environment_to_ourselves(context);
  gchar** environment = g_app_launch_context_get_environment(context);
  EXPECT_EQ(g_environ_getenv(environment, "WEBKIT_DISABLE_DMABUF_RENDERER"), nullptr);
  g_strfreev(environment);
  g_object_unref(context);
}

}  // namespace
