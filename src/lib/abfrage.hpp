// Asking the main loop from another thread: the question is posted, the asking
// thread blocks until the loop has answered.
#pragma once

#include <future>
#include <memory>
#include <utility>

#include "shell/application.hpp"

namespace zeltir {

// Runs `frage(app)` on the main loop and returns its answer. When the loop
// drops the work without running it (post() refused it, or the loop ended with
// it queued), the answer is T{} as soon as the work is destroyed, so a loop
// that has ended never keeps the asker waiting. A loop that runs but does not
// come round to the work (one stuck in a long call) does: there is no time
// limit. The caller keeps `app` alive while it waits, which is all the posted
// work relies on.
template <class T, class Frage>
T abfragen(shell::Application& app, Frage frage) {
  // Shared by every copy of the posted work; the last copy to go answers T{}
  // if the question was never run.
  struct Antwort {
    std::promise<T> versprechen;
    bool gegeben = false;
    Antwort() = default;
    Antwort(const Antwort&) = delete;
    Antwort& operator=(const Antwort&) = delete;
    ~Antwort() {
      if (!gegeben) versprechen.set_value(T{});
    }
  };
  auto antwort = std::make_shared<Antwort>();
  auto zukunft = antwort->versprechen.get_future();
  shell::Application* ziel = &app;
  app.post([ziel, antwort, frage = std::move(frage)] {
    antwort->versprechen.set_value(frage(*ziel));
    antwort->gegeben = true;
  });
  antwort.reset();
  return zukunft.get();
}

}  // namespace zeltir
