// Waiting in tests that run a GLib main loop: every wait spins the calling
// thread's default main context, always with a bound.
#pragma once

#include <chrono>
#include <functional>

namespace zeltir::test {

// Spins the main context until `done` holds or `limit` passes; true when done.
bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
// Spins the main context for `duration`.
void spin_for(std::chrono::milliseconds duration);

}  // namespace zeltir::test
