#include "shell/gtk/network.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/shared_lookup.hpp"

namespace shell::gtk {

struct FirstHopLookup::State : std::enable_shared_from_this<State> {
  explicit State(std::function<bool(std::function<void()>)> post_work) : post(std::move(post_work)) {}

  std::function<bool(std::function<void()>)> post;
  GObjectPtr<GCancellable> cancel{g_cancellable_new()};
  SharedLookup lookups{[this](const std::string& uri) { return begin(uri); }};

  // Thread-safe: the lookup for `uri` on the main loop; the answer comes to `lookups`.
  bool begin(const std::string& uri) {
    return post([weak = weak_from_this(), uri] {
      const auto state = weak.lock();
      if (!state) return;
      // The answer may come after the shell is gone: the lookup holds the state.
      g_proxy_resolver_lookup_async(g_proxy_resolver_get_default(), uri.c_str(), state->cancel.get(), looked_up,
                                    hold_for_callback(state));
    });
  }

  static void looked_up(GObject* resolver, GAsyncResult* result, gpointer data) {
    const auto state = take_from_callback<State>(data);
    ErrorOut error;
    // A proxy script that fails, or a proxy the settings cannot name, is an
    // error here: no hop, so the address counts as unreachable.
    gchar** proxies = g_proxy_resolver_lookup_finish(G_PROXY_RESOLVER(resolver), result, error.out());
    if (proxies == nullptr) return state->lookups.answer(std::nullopt);
    std::vector<std::string> uris;
    for (gchar** proxy = proxies; *proxy != nullptr; ++proxy) uris.emplace_back(*proxy);
    g_strfreev(proxies);
    state->lookups.answer(std::move(uris));
  }
};

FirstHopLookup::FirstHopLookup(std::function<bool(std::function<void()>)> post)
    : state_(std::make_shared<State>(std::move(post))) {}

FirstHopLookup::~FirstHopLookup() {
  close();
  g_cancellable_cancel(state_->cancel.get());
}

std::vector<Hop> FirstHopLookup::first_hops(const url::Url& address, std::chrono::milliseconds limit) {
  const auto proxies = state_->lookups.ask(address.href(), SharedLookup::Clock::now() + limit);
  return proxies ? shell::first_hops(address, *proxies) : std::vector<Hop>{};
}

// One listener of the lookups, forgotten when its handle goes. Its answer
// comes through the main loop's queue, so never within the call that asked,
// and never once the loop has ended.
class FirstHopLookup::Listening final : public Pending {
 public:
  Listening(std::shared_ptr<State> state, const url::Url& address, std::function<void(std::vector<Hop>)> hops)
      : state_(std::move(state)), waiting_(std::make_shared<Waiting>(std::move(hops))) {
    number_ = state_->lookups.listen(
        address.href(), [post = state_->post, waiting = std::weak_ptr(waiting_), address](SharedLookup::Answer proxies) {
          post([waiting, address, proxies = std::move(proxies)] {
            const auto still = waiting.lock();
            if (!still || !still->hops) return;
            // Moved out first: hearing may end the handle, and this with it.
            const auto hear = std::exchange(still->hops, nullptr);
            hear(proxies ? shell::first_hops(address, *proxies) : std::vector<Hop>{});
          });
        });
  }
  ~Listening() override { state_->lookups.forget(number_); }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  struct Waiting {
    std::function<void(std::vector<Hop>)> hops;
  };
  std::shared_ptr<State> state_;
  std::shared_ptr<Waiting> waiting_;
  std::uint64_t number_ = 0;
};

std::unique_ptr<Pending> FirstHopLookup::first_hops_later(const url::Url& address,
                                                          std::function<void(std::vector<Hop>)> hops) {
  return std::make_unique<Listening>(state_, address, std::move(hops));
}

void FirstHopLookup::close() { state_->lookups.close(); }

NetworkChanges::NetworkChanges()
    : changed_(g_network_monitor_get_default(), "network-changed", G_CALLBACK(changed), this) {}

void NetworkChanges::pass_on() const {
  if (hook_) hook_();
}

void NetworkChanges::changed(GNetworkMonitor*, gboolean, gpointer self) {
  auto& changes = *static_cast<NetworkChanges*>(self);
  const auto decision = changes.coalescer_.changed(ChangeCoalescer::Clock::now());
  switch (decision.step) {
    case ChangeCoalescer::Step::PassOn: return changes.pass_on();
    case ChangeCoalescer::Step::PassLater:
      changes.waiting_.start_after(std::chrono::ceil<std::chrono::milliseconds>(decision.wait), [&changes] {
        changes.wait_over();
        return false;
      });
      return;
    case ChangeCoalescer::Step::Nothing: return;
  }
}

void NetworkChanges::wait_over() {
  coalescer_.timer_ran(ChangeCoalescer::Clock::now());
  pass_on();
}

}  // namespace shell::gtk
