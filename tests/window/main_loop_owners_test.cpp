// The owners of signal handlers and main-loop sources let go exactly once,
// whichever side ends first. GLib only: no display.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/signal_connection.hpp"

namespace shell::gtk {
namespace {

using namespace std::chrono_literals;

// Runs the default context until nothing is due.
void drain() {
  // FALSE keeps an iteration from blocking, so the loop ends at the first one that dispatches
  // nothing.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// Blocking iterations sleep until a source is due. Callers check the count themselves, since
// passing the deadline ends the loop too.
void spin_until_calls(const int& calls, int wanted) {
  const gint64 give_up = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (calls < wanted && g_get_monotonic_time() < give_up) g_main_context_iteration(nullptr, TRUE);
}

struct Counter {
  int calls = 0;
  static void notified(GObject*, GParamSpec*, gpointer self) { ++static_cast<Counter*>(self)->calls; }
};

// A GBindingGroup serves because it is a plain GObject with a "source" property, which
// g_object_notify needs by name; nothing has to be bound. The caller owns the one reference.
GObject* new_object() { return G_OBJECT(g_object_new(G_TYPE_BINDING_GROUP, nullptr)); }

TEST(SignalConnection, DisconnectsWhenItEnds) {
  GObject* object = new_object();
  Counter counter;
  {
    SignalConnection connection(object, "notify", G_CALLBACK(Counter::notified), &counter);
    g_object_notify(object, "source");
    EXPECT_EQ(counter.calls, 1);
  }
  g_object_notify(object, "source");
  EXPECT_EQ(counter.calls, 1);
  g_object_unref(object);
}

TEST(SignalConnection, OutlivesItsInstance) {
  // A disconnect from a freed instance would be a GLib critical.
  g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
  // The fatal mask is not reset, so it also applies to tests that run later in the same process.
  Counter counter;
  GObject* object = new_object();
  SignalConnection connection(object, "notify", G_CALLBACK(Counter::notified), &counter);
  EXPECT_TRUE(connection.connected());
  // This drops the only reference, so the object is finalized while the connection is still in
  // scope.
  g_object_unref(object);
  EXPECT_FALSE(connection.connected());
  // Both this call and the destructor after it must do nothing, as the handler went with its
  // object.
  connection.disconnect();
}

TEST(SignalConnection, MovedOneDisconnectsOnce) {
  GObject* object = new_object();
  Counter counter;
  // Held by pointer so that the moved-from connection can be destroyed while the second one still
  // lives.
  auto first = std::make_unique<SignalConnection>(object, "notify", G_CALLBACK(Counter::notified), &counter);
  SignalConnection second = std::move(*first);
  first.reset();
  g_object_notify(object, "source");
  EXPECT_EQ(counter.calls, 1) << "the moved-from connection disconnected its handler";
  second.disconnect();
  g_object_notify(object, "source");
  EXPECT_EQ(counter.calls, 1);
  g_object_unref(object);
}

TEST(SignalConnection, AHandlerMayEndItsOwnConnection) {
  // As a row that goes with its download's "finished" takes its handlers along.
  struct Owner {
    int calls = 0;
    std::unique_ptr<SignalConnection> connection;
  } owner;
  GObject* object = new_object();
  owner.connection = std::make_unique<SignalConnection>(
      object, "notify", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer self) {
        auto* ending = static_cast<Owner*>(self);
        ++ending->calls;
        // Disconnects the handler while it is running; the second notify below then finds none,
        // and the count stays at 1.
        ending->connection.reset();
      }),
      &owner);
  g_object_notify(object, "source");
  g_object_notify(object, "source");
  EXPECT_EQ(owner.calls, 1);
  EXPECT_EQ(owner.connection, nullptr);
  g_object_unref(object);
}

TEST(MainLoopSource, RunsUntilTheTickDeclines) {
  int calls = 0;
  MainLoopSource source;
  // The tick returns true at 1 and 2 and false at 3, which ends the source.
  source.start_after(1ms, [&] { return ++calls < 3; });
  spin_until_calls(calls, 3);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(source.running());
}

TEST(MainLoopSource, StoppedOrEndedNeverRuns) {
  int calls = 0;
  {
    MainLoopSource ended;
    // The block ends before the context is iterated, so the source must be removed without a run.
    ended.start_idle([&] { return ++calls, false; });
  }
  MainLoopSource stopped;
  stopped.start_idle([&] { return ++calls, false; });
  stopped.stop();
  // Would dispatch either idle source if it were still attached, raising the count above 0.
  drain();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(stopped.running());
}

TEST(MainLoopSource, ATickMayRestartOrEndItsOwner) {
  int calls = 0;
  MainLoopSource restarted;
  restarted.start_idle([&] {
    ++calls;
    // Replaces the source whose tick is still running: the outer tick counts 1, the new one 2.
    restarted.start_idle([&] { return ++calls, false; });
    return true;  // ignored: the source it belonged to is replaced
  });
  spin_until_calls(calls, 2);
  // The wait stops as soon as the count is reached; draining gives a surplus run the chance to
  // show.
  drain();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(restarted.running());

  auto owned = std::make_unique<MainLoopSource>();
  owned->start_idle([&] {
    ++calls;
    // Destroys the source from inside its own tick. Despite the true returned afterwards, the
    // count must stay at 3.
    owned.reset();
    return true;
  });
  spin_until_calls(calls, 3);
  drain();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(owned, nullptr);
}

}  // namespace
}  // namespace shell::gtk
