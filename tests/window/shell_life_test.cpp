// The shell's whole life in one process: built, run with a window that shows
// its page, quit while work is queued and a thread waits for it, and
// destroyed. Afterwards nothing of it is left: not the window, its web view,
// the web context, the handle its hooks were given, nor a thread of ours.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/shell_application.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;

std::string thread_name(const std::filesystem::path& task) {
  std::string name;
  std::getline(std::ifstream(task / "comm"), name);
  return name;
}

// The ids of this process's threads named as the calling thread is: the
// name a thread that we start carries, as it takes its starter's.
std::set<std::string> threads_named_as_this_one() {
  const std::string ours = thread_name("/proc/thread-self");
  std::set<std::string> ids;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (thread_name(task.path()) == ours) ids.insert(task.path().filename());
  }
  return ids;
}

// Sets `*gone` when `object` is finalised.
void watch_finalising(gpointer object, bool* gone) {
  g_object_weak_ref(G_OBJECT(object), [](gpointer flag, GObject*) { *static_cast<bool*>(flag) = true; }, gone);
}

// Posted work that posts itself again each time it runs, so that some is
// always queued; tells `dropped` when the last of it goes without running.
struct Chain {
  std::promise<void> dropped;
  ~Chain() { dropped.set_value(); }
};

void keep_queued(const shell::AppHandle& app, std::shared_ptr<Chain> chain) {
  app->post([weak = std::weak_ptr(app), chain]() {
    if (auto held = weak.lock()) keep_queued(held, chain);
  });
}

TEST(ShellLife, EndsInOrderAndLeavesNothingOfOurs) {
  // The engine's own unnamed threads, started with it.
  std::set<std::string> engine_threads;
  bool window_gone = false;
  bool view_gone = false;
  bool context_gone = false;
  std::weak_ptr<shell::Application> handle;
  std::shared_future<void> dropped;
  std::thread waiter;
  bool answered = false;

  // Its life, once set up, in the running loop; what went wrong, if anything.
  std::function<std::string(shell::Application&)> life = [&](shell::Application& app) -> std::string {
    if (!app.create_window(window_test::window_spec("main", "hubapp://localhost/index.html"))) return "no window";
    WebKitWebView* view = window_test::web_view(app.window("main"));
    if (!window_test::wait_until_loaded(view)) return "the page did not load";
    engine_threads = threads_named_as_this_one();
    watch_finalising(window_test::gtk_window(app.window("main")), &window_gone);
    watch_finalising(view, &view_gone);
    watch_finalising(webkit_web_view_get_context(view), &context_gone);
    auto chain = std::make_shared<Chain>();
    dropped = chain->dropped.get_future().share();
    keep_queued(handle.lock(), std::move(chain));
    // Waits as a watchdog does for the loop's answer, which never comes.
    waiter = std::thread([&answered, waiting = dropped] { answered = waiting.wait_for(10s) == std::future_status::ready; });
    return "";
  };
  std::string failed;
  std::function<void()> run_life = [&] {
    const shell::AppHandle app = handle.lock();
    failed = life(*app);
    g_application_release(g_application_get_default());
    app->quit();
  };
  shell::ApplicationBuilder builder;
  builder.on_setup([&](const shell::AppHandle& app) {
    handle = app;
    g_application_hold(g_application_get_default());  // until its life is done: it has no window yet
    g_idle_add(
        [](gpointer run) {
          (*static_cast<std::function<void()>*>(run))();
          return G_SOURCE_REMOVE;
        },
        &run_life);
    return shell::Status::success();
  });
  auto built = window_test::build_application(std::move(builder));
  ASSERT_TRUE(built) << built.error().message;
  EXPECT_EQ(built.value()->run(), 0);
  ASSERT_EQ(failed, "");

  EXPECT_EQ(dropped.wait_for(0s), std::future_status::ready) << "queued work outlived the end";
  waiter.join();
  EXPECT_TRUE(answered);
  EXPECT_TRUE(window_gone);
  EXPECT_TRUE(view_gone);
  EXPECT_TRUE(context_gone);
  EXPECT_TRUE(handle.expired()) << "something still holds the application's handle";
  EXPECT_EQ(threads_named_as_this_one(), engine_threads) << "a thread of ours is left";
}

}  // namespace
