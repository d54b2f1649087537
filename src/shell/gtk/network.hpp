// The network as GLib sees it: the proxies its default resolver (the one the
// web view's network process uses, reading the proxy variables of the
// environment or the desktop's settings) names for an address, and the
// network monitor's reports of a change.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <vector>

#include "shell/first_hops.hpp"
#include "url/url.hpp"

namespace shell::gtk {

// Thread-safe and blocking; see Application::first_hops.
std::vector<Hop> first_hops_by_resolver(const url::Url& address);

// Calls the hook on the main thread on each "network-changed" of the default
// network monitor, from construction until destruction (main thread only).
class NetworkChanges {
 public:
  NetworkChanges();
  ~NetworkChanges();
  NetworkChanges(const NetworkChanges&) = delete;
  NetworkChanges& operator=(const NetworkChanges&) = delete;

  void set_hook(std::function<void()> hook) { hook_ = std::move(hook); }

 private:
  static void changed(GNetworkMonitor* monitor, gboolean available, gpointer self);

  GNetworkMonitor* monitor_;
  std::function<void()> hook_;
};

}  // namespace shell::gtk
