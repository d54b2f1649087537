/*
 * Tries the first hops towards an address in a chain of asynchronous steps, until one handshake
 * succeeds (true) or the hops run out (false). The two try_next functions start a GIO call, and
 * address_found() and connected() take its result and choose the next step. A filled `answer`
 * marks the check as open: conclude() and cancel() empty it, and a callback that arrives later
 * stops there.
 */
#include "shell/gtk/reachability_check.hpp"

#include <gio/gio.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_loop_source.hpp"

namespace shell::gtk {
struct ReachabilityCheck::State : std::enable_shared_from_this<State> {
  State(std::shared_ptr<MainLoopPoster> poster_in, std::chrono::milliseconds limit_in,
        std::function<void(bool)> answer_in)
      : poster(std::move(poster_in)), limit(limit_in), answer(std::move(answer_in)) {
    g_socket_client_set_enable_proxy(client.get(), FALSE);
  }

  std::shared_ptr<MainLoopPoster> poster;
  const std::chrono::milliseconds limit;
  std::function<void(bool)> answer;  // none once the check is over
  std::unique_ptr<Pending> lookup;   // while the settings are asked
  std::vector<Hop> hops;
  std::size_t next_hop = 0;
  GObjectPtr<GSocketClient> client{g_socket_client_new()};
  GObjectPtr<GSocketAddressEnumerator> addresses;  // the hop's, as they come
  GObjectPtr<GCancellable> step;                   // the call in flight
  MainLoopSource limit_over;                       // of the settings, then of each handshake
  // Needed beside `answer`, which conclude() has already moved into the posted work: a handle
  // destroyed between the post and its run shows only here.
  bool handle_alive = true;                        // the answer on its way is still wanted

  // The data of a GIO call: the state lives until its callback has come.
  gpointer held() { return hold_for_callback(shared_from_this()); }

  // Not part of the constructor, because weak_from_this() yields nothing until a shared_ptr owns
  // the state.
  void begin(FirstHopLookup& first_hops, const url::Url& address) {
    lookup = first_hops.first_hops_later(address, [weak = weak_from_this()](std::vector<Hop> found) {
      if (const auto state = weak.lock()) state->hops_known(std::move(found));
    });
    limit_over.start_after(limit, [weak = weak_from_this()] {
      if (const auto state = weak.lock()) state->conclude(false);
      return false;
    });
  }

  void hops_known(std::vector<Hop> found) {
    // Left running, the limit for the settings would conclude false in the middle of the walk.
    limit_over.stop();
    lookup.reset();
    hops = std::move(found);
    try_next_hop();
  }

  void try_next_hop() {
    // With no hops this answers false at once; with two, next_hop reaches 2 after both have
    // failed.
    if (next_hop == hops.size()) return conclude(false);
    const Hop& hop = hops[next_hop++];
    const GObjectPtr<GSocketConnectable> place(g_network_address_new(hop.bare_host().c_str(), hop.port));
    addresses.reset(g_socket_connectable_enumerate(place.get()));
    try_next_address();
  }

  void try_next_address() {
    // A new one for each call, since a cancelled GCancellable stays cancelled and would fail the
    // next call too.
    step.reset(g_cancellable_new());
    g_socket_address_enumerator_next_async(addresses.get(), step.get(), address_found, held());
  }

  static void address_found(GObject* enumerator, GAsyncResult* result, gpointer data) {
    // Taken back before any return, as this ends the hold that held() gave the call.
    const auto state = take_from_callback<State>(data);
    ErrorOut error;
    const GObjectPtr<GSocketAddress> address(
        g_socket_address_enumerator_next_finish(G_SOCKET_ADDRESS_ENUMERATOR(enumerator), result, error.out()));
    if (!state->answer) return;
    // The hop's last address, or a name that cannot be resolved.
    if (!address) return state->try_next_hop();
    state->step.reset(g_cancellable_new());
    g_socket_client_connect_async(state->client.get(), G_SOCKET_CONNECTABLE(address.get()), state->step.get(),
                                  connected, state->held());
    // Running out cancels this handshake only: it then finishes with an error and connected() goes
    // on to the next address. Each handshake gets the full limit, so at 3 s two silent addresses
    // take about 6 s.
    state->limit_over.start_after(state->limit, [weak = state->weak_from_this()] {
      if (const auto alive = weak.lock()) g_cancellable_cancel(alive->step.get());
      return false;
    });
  }

  static void connected(GObject* client, GAsyncResult* result, gpointer data) {
    const auto state = take_from_callback<State>(data);
    ErrorOut error;
    // Closed as it goes: the handshake was all there was to it.
    const GObjectPtr<GSocketConnection> connection(
        g_socket_client_connect_finish(G_SOCKET_CLIENT(client), result, error.out()));
    if (!state->answer) return;
    // Stopped before the next step, whose new cancellable the timer would otherwise cancel.
    state->limit_over.stop();
    if (connection) return state->conclude(true);
    state->try_next_address();
  }

  void conclude(bool reachable) {
    if (!answer) return;
    // Emptying `answer` here lets at most one result out, and the posted work owns the function
    // from then on.
    poster->post([weak = weak_from_this(), answer = std::exchange(answer, nullptr), reachable] {
      if (const auto state = weak.lock(); state && state->handle_alive) answer(reachable);
    });
    cancel();
  }

  // Nothing more of this check runs.
  void cancel() {
    answer = nullptr;
    limit_over.stop();
    lookup.reset();
    // The cancelled call still calls back; it finds `answer` empty and starts nothing more.
    if (step) g_cancellable_cancel(step.get());
  }
};

ReachabilityCheck::ReachabilityCheck(FirstHopLookup& lookup, std::shared_ptr<MainLoopPoster> poster,
                                     const url::Url& address, std::chrono::milliseconds limit,
                                     std::function<void(bool)> answer)
    : state_(std::make_shared<State>(std::move(poster), limit, std::move(answer))) {
  state_->begin(lookup, address);
}

ReachabilityCheck::~ReachabilityCheck() {
  // The state can outlive the handle while a GIO call holds it, so an answer already posted has to
  // be stopped by this flag.
  state_->handle_alive = false;
  state_->cancel();
}

}  // namespace shell::gtk
