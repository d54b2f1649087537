/*
 * Waits by running GLib's main context for the calling thread until a condition holds or a
 * monotonic deadline passes. spin_for reuses spin_until, with the clock itself as the condition.
 */
#include "support/spin.hpp"

#include <glib.h>

namespace zeltir::test {

// The condition is tested before the deadline, so one that already holds gives true even with a
// zero limit, and no event is dispatched.
bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const gint64 deadline = g_get_monotonic_time() + std::chrono::duration_cast<std::chrono::microseconds>(limit).count();
  GMainContext* context = g_main_context_ref_thread_default();
  bool reached = true;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) {
      reached = false;
      break;
    }
    // Wakes at least every 10 ms, so the deadline is checked without events.
    GSource* tick = g_timeout_source_new(10);
    g_source_set_callback(tick, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(tick, context);
    g_main_context_iteration(context, TRUE);
    g_source_destroy(tick);
    g_source_unref(tick);
  }
  g_main_context_unref(context);
  return reached;
}

void spin_for(std::chrono::milliseconds duration) {
  const gint64 until = g_get_monotonic_time() + std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
  // For 200 ms the limit is 1200 ms, so the clock condition normally ends the wait, not the limit.
  spin_until([&] { return g_get_monotonic_time() >= until; }, duration + std::chrono::seconds(1));
}

}  // namespace zeltir::test
