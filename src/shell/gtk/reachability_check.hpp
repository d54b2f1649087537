// Application::check_reachable on the main loop: the first hops from the
// default proxy resolver (shared with the watchdog's blocking question), then
// per hop its addresses one after another, each with one bare handshake of
// GIO's socket client (its own proxy handling off: the hop already is where
// the web view's connection goes first). Nothing blocks, nothing is sent.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "shell/application.hpp"
#include "shell/gtk/network.hpp"
#include "shell/gtk/post.hpp"
#include "url/url.hpp"

namespace shell::gtk {

class ReachabilityCheck final : public Pending {
 public:
  // Main thread. The answer comes through `poster`, so never once the poster
  // has closed at the end.
  ReachabilityCheck(FirstHopLookup& lookup, std::shared_ptr<MainLoopPoster> poster, const url::Url& address,
                    std::chrono::milliseconds limit, std::function<void(bool)> answer);
  // Cancels what is under way.
  ~ReachabilityCheck() override;
  ReachabilityCheck(const ReachabilityCheck&) = delete;
  ReachabilityCheck& operator=(const ReachabilityCheck&) = delete;

 private:
  struct State;  // shared with GIO's calls in flight
  std::shared_ptr<State> state_;
};

}  // namespace shell::gtk
