#include "shell/gtk/network.hpp"

#include <string>

namespace shell::gtk {

std::vector<Hop> first_hops_by_resolver(const url::Url& address) {
  // A PAC script that fails, or a proxy the settings cannot name, is an error
  // here: no hop, so the address counts as unreachable.
  gchar** proxies = g_proxy_resolver_lookup(g_proxy_resolver_get_default(), address.href().c_str(), nullptr, nullptr);
  if (proxies == nullptr) return {};
  std::vector<std::string> uris;
  for (gchar** proxy = proxies; *proxy != nullptr; ++proxy) uris.emplace_back(*proxy);
  g_strfreev(proxies);
  return first_hops(address, uris);
}

NetworkChanges::NetworkChanges() : monitor_(G_NETWORK_MONITOR(g_object_ref(g_network_monitor_get_default()))) {
  g_signal_connect(monitor_, "network-changed", G_CALLBACK(changed), this);
}

NetworkChanges::~NetworkChanges() {
  g_signal_handlers_disconnect_by_data(monitor_, this);
  g_object_unref(monitor_);
}

void NetworkChanges::changed(GNetworkMonitor*, gboolean, gpointer self) {
  auto& changes = *static_cast<NetworkChanges*>(self);
  if (changes.hook_) changes.hook_();
}

}  // namespace shell::gtk
