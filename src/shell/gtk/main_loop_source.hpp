// A timeout or idle callback on the main loop that ends with its owner.
// Starting it again replaces the callback that was due.
#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <utility>

namespace shell::gtk {

class MainLoopSource {
 public:
  // `tick` returns whether to run again after the same delay.
  using Tick = std::function<bool()>;

  MainLoopSource() = default;
  ~MainLoopSource() { stop(); }
  MainLoopSource(const MainLoopSource&) = delete;
  MainLoopSource& operator=(const MainLoopSource&) = delete;

  void start_after(std::chrono::milliseconds delay, Tick tick) {
    const auto ms = delay.count() < 0 ? 0u : static_cast<guint>(delay.count());
    stop();
    pending_ = new Pending{this, std::move(tick)};
    id_ = g_timeout_add_full(G_PRIORITY_DEFAULT, ms, run, pending_, forget);
  }
  // At once, as soon as nothing of higher priority is due.
  void start_idle(Tick tick) {
    stop();
    pending_ = new Pending{this, std::move(tick)};
    id_ = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, run, pending_, forget);
  }
  void stop() {
    if (id_ == 0) return;
    // A tick that runs now learns that its owner let go.
    std::exchange(pending_, nullptr)->owner = nullptr;
    g_source_remove(std::exchange(id_, 0));
  }
  bool running() const { return id_ != 0; }

 private:
  struct Pending {
    MainLoopSource* owner;
    Tick tick;
  };
  static gboolean run(gpointer data) {
    auto* pending = static_cast<Pending*>(data);
    // GLib keeps `pending` alive until this returns, even when the tick
    // stops or restarts its source or ends its owner.
    const bool again = pending->tick();
    if (pending->owner == nullptr) return G_SOURCE_REMOVE;
    if (again) return G_SOURCE_CONTINUE;
    pending->owner->id_ = 0;
    pending->owner->pending_ = nullptr;
    return G_SOURCE_REMOVE;
  }
  static void forget(gpointer data) { delete static_cast<Pending*>(data); }

  guint id_ = 0;
  Pending* pending_ = nullptr;  // owned by the source
};

}  // namespace shell::gtk
