// One signal handler, disconnected when its owner ends. The instance is held
// weakly: a handler on a widget that was destroyed first is simply gone.
#pragma once

#include <glib-object.h>

#include <utility>

namespace shell::gtk {

// Ties one GObject signal handler to the lifetime of a C++ object: constructing connects,
// destroying or disconnect() ends it. The handler id and a weak reference travel together, and an
// id of 0 means there is nothing to disconnect. Moving hands both over, so exactly one owner
// disconnects the handler.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer instance, const char* signal, GCallback callback, gpointer data,
                   GConnectFlags flags = GConnectFlags{})
      : id_(g_signal_connect_data(instance, signal, callback, data, nullptr, flags)) {
    g_weak_ref_init(&instance_, instance);
  }
  ~SignalConnection() {
    disconnect();
    g_weak_ref_clear(&instance_);
  }
  // A GWeakRef is registered with its object by address, so it can't be copied as bytes: the
  // target is read, set anew here and cleared in `other`. The strong reference from g_weak_ref_get
  // keeps the instance alive in between and must be given back.
  SignalConnection(SignalConnection&& other) noexcept : id_(std::exchange(other.id_, 0)) {
    GObject* instance = static_cast<GObject*>(g_weak_ref_get(&other.instance_));
    g_weak_ref_init(&instance_, instance);
    g_weak_ref_set(&other.instance_, nullptr);
    if (instance) g_object_unref(instance);
  }
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      // Without this the handler held so far would stay connected with its id lost.
      disconnect();
      GObject* instance = static_cast<GObject*>(g_weak_ref_get(&other.instance_));
      g_weak_ref_set(&instance_, instance);
      g_weak_ref_set(&other.instance_, nullptr);
      if (instance) g_object_unref(instance);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;

  // While the handler and its instance are both there.
  bool connected() const {
    auto* instance = static_cast<GObject*>(g_weak_ref_get(const_cast<GWeakRef*>(&instance_)));
    if (instance) g_object_unref(instance);
    return id_ != 0 && instance != nullptr;
  }
  void disconnect() {
    if (id_ == 0) return;
    if (auto* instance = static_cast<GObject*>(g_weak_ref_get(&instance_))) {
      g_signal_handler_disconnect(instance, id_);
      g_object_unref(instance);
    }
    g_weak_ref_set(&instance_, nullptr);
    id_ = 0;
  }

 private:
  GWeakRef instance_{};
  gulong id_ = 0;
};

}  // namespace shell::gtk
