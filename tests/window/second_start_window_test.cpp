// A second start of the application on GNOME's compositor brings the
// minimized window back when its launcher hands it an activation token, as
// a desktop's launcher does: the running instance presents its window with
// that token, which the compositor honours, and the second start ends with 0.
// The launcher is a program of its own (support/fake_launcher.cpp) with the
// keyboard's focus and the key press the token is made for, as the
// compositor asks: a token the application made itself would not do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "app_window.hpp"
#include "remote_keyboard.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;

// The launcher while it runs; it ends when its input closes.
class Starter {
 public:
  Starter() {
    char program[] = ZELTIR_FAKE_LAUNCHER;
    char* argv[] = {program, nullptr};
    started_ = g_spawn_async_with_pipes(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &input_,
                                        &output_, nullptr, nullptr);
    if (started_) fcntl(output_, F_SETFL, O_NONBLOCK);
  }
  ~Starter() {
    if (!started_) return;
    close(input_);
    close(output_);
  }
  Starter(const Starter&) = delete;
  Starter& operator=(const Starter&) = delete;

  // Its next line of output, once it has come.
  std::optional<std::string> line() {
    std::optional<std::string> got;
    window_test::spin_until(
        [&] {
          char buffer[256];
          ssize_t count = 0;
          while (started_ && (count = read(output_, buffer, sizeof buffer)) > 0) read_.append(buffer, count);
          const auto end = read_.find('\n');
          if (end == std::string::npos) return false;
          got = read_.substr(0, end);
          read_.erase(0, end + 1);
          return true;
        },
        20s);
    return got;
  }

 private:
  bool started_ = false;
  int input_ = -1;
  int output_ = -1;
  std::string read_;
};

int second_start(const std::string& token) {
  gchar** env = g_get_environ();
  env = g_environ_setenv(env, "XDG_ACTIVATION_TOKEN", token.c_str(), TRUE);
  char self[] = "/proc/self/exe";
  char flag[] = "--run-as-application";
  char* argv[] = {self, flag, nullptr};
  GPid child = 0;
  const bool started = g_spawn_async(nullptr, argv, env, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &child, nullptr);
  g_strfreev(env);
  if (!started) return -1;
  int status = -1;
  g_child_watch_add(
      child,
      [](GPid pid, gint wait_status, gpointer out) {
        *static_cast<int*>(out) = wait_status;
        g_spawn_close_pid(pid);
      },
      &status);
  window_test::spin_until([&] { return status != -1; }, 30s);
  return status;
}

TEST(ZweiterStart, HoltDasMinimierteFensterMitDemTokenDesStartersNachVorn) {
  GtkWindow* fenster = app_test::main_window();
  ASSERT_TRUE(app_test::focus_main_window());
  gtk_window_iconify(fenster);
  ASSERT_TRUE(window_test::spin_until([&] { return !gtk_window_is_active(fenster); }));

  Starter starter;
  ASSERT_EQ(starter.line(), "ready");
  ASSERT_TRUE(app_test::remote_keys("shift"));
  const auto token = starter.line();
  ASSERT_TRUE(token && token->rfind("token ", 0) == 0) << token.value_or("(nothing)");

  const int status = second_start(token->substr(6));
  EXPECT_TRUE(g_spawn_check_wait_status(status, nullptr)) << status;
  EXPECT_TRUE(window_test::spin_until([&] { return gtk_window_is_active(fenster); }))
      << "the window stayed minimized";
}

}  // namespace
