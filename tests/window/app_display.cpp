/*
 * Gives tests the means to act on the display from outside the toolkit: running helper programs,
 * typing, and taking screenshots. Typing goes through the remote keyboard under Wayland and
 * through xdotool otherwise, so callers need not know which display they run on.
 */
#include "app_display.hpp"

#include <gdk/gdkwayland.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "remote_keyboard.hpp"
#include "support/window_test.hpp"

namespace app_test {

std::optional<std::string> run_program(const std::vector<std::string>& argv) {
  std::vector<gchar*> arguments;
  // These pointers borrow the strings in argv, which outlive the synchronous call below.
  for (const auto& a : argv) arguments.push_back(const_cast<gchar*>(a.c_str()));
  arguments.push_back(nullptr);
  gchar* out = nullptr;
  gint status = 0;
  GError* error = nullptr;
  if (!g_spawn_sync(nullptr, arguments.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, nullptr,
                    &status, &error)) {
    ADD_FAILURE() << "cannot run " << argv.front() << ": " << error->message;
    g_error_free(error);
    return std::nullopt;
  }
  std::string text = out ? out : "";
  g_free(out);
  // A non-zero exit or a death by signal gives no value but fails no test, unlike a program that
  // cannot be started. Success without output gives an empty string.
  if (!g_spawn_check_wait_status(status, nullptr)) return std::nullopt;
  return text;
}

bool on_wayland() { return GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()); }

bool type_keys(const std::string& keys) {
  if (on_wayland()) return remote_keys(keys);
  return run_program({"xdotool", "key", keys}).has_value();
}

bool type_text(const std::string& text) {
  if (on_wayland()) return remote_text(text);
  return run_program({"xdotool", "type", "--delay", "20", text}).has_value();
}

void screenshot_if_asked(std::string_view name) {
  const char* folder = std::getenv("ZELTIR_WINDOW_SCREENSHOTS");
  // An unset or empty variable means no screenshots and no waiting.
  if (!folder || !*folder) return;
  const std::string file = std::string(folder) + "/" + std::string(name) + ".png";
  // The screen shows a page a little after the web view has it.
  window_test::spin_for(std::chrono::seconds(1));
  EXPECT_TRUE(run_program({"import", "-window", "root", file})) << file;
}

}  // namespace app_test
