// The network as GLib sees it: the proxies its default resolver (the one the
// web view's network process uses, reading the proxy variables of the
// environment or the desktop's settings, or running their proxy script)
// names for an address, and the network monitor's reports of a change.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "shell/application.hpp"
#include "shell/change_coalescer.hpp"
#include "shell/first_hops.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/signal_connection.hpp"
#include "url/url.hpp"

namespace shell::gtk {

// The first hops as the default resolver names them, asked on the main loop
// with its asynchronous lookup: one lookup in flight at a time, its answer
// shared by whoever asked meanwhile, and each asker waiting no longer than
// its own limit. A proxy script that hangs or spins holds one lookup, never a
// thread or a lookup per load.
class FirstHopLookup {
 public:
  // `post` runs work on the main loop (Application::post).
  explicit FirstHopLookup(std::function<bool(std::function<void()>)> post);
  // Cancels the lookup in flight. Main thread only.
  ~FirstHopLookup();
  FirstHopLookup(const FirstHopLookup&) = delete;
  FirstHopLookup& operator=(const FirstHopLookup&) = delete;

  // Thread-safe and blocking; see Application::first_hops.
  std::vector<Hop> first_hops(const url::Url& address, std::chrono::milliseconds limit);
  // Main thread, and at once: `hops` hears on the main loop what
  // first_hops() would give, from the same lookups, but without a limit;
  // never once the handle is gone or the main loop has ended.
  std::unique_ptr<Pending> first_hops_later(const url::Url& address, std::function<void(std::vector<Hop>)> hops);
  // Thread-safe: whoever waits gets no hops at once, and nothing is asked any
  // more (the main loop has ended).
  void close();

 private:
  struct State;  // shared with the lookup in flight
  class Listening;
  std::shared_ptr<State> state_;
};

// Calls the hook on the main thread on "network-changed" of the default
// network monitor, at most once per kNetworkChangeGap, from construction
// until destruction (main thread only).
class NetworkChanges {
 public:
  NetworkChanges();
  NetworkChanges(const NetworkChanges&) = delete;
  NetworkChanges& operator=(const NetworkChanges&) = delete;

  void set_hook(std::function<void()> hook) { hook_ = std::move(hook); }

 private:
  static void changed(GNetworkMonitor* monitor, gboolean available, gpointer self);
  void wait_over();
  void pass_on() const;

  std::function<void()> hook_;
  ChangeCoalescer coalescer_{kNetworkChangeGap};
  MainLoopSource waiting_;  // a coalesced change, while one waits
  SignalConnection changed_;  // on the default monitor, which outlives us; last, so it goes first
};

}  // namespace shell::gtk
