// Owning pointers for GLib and GObject values, so early returns cannot leak.
#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

namespace shell::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

struct GErrorFree {
  void operator()(GError* error) const {
    if (error) g_error_free(error);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

// A shared object as the user data of an asynchronous GLib call, which
// keeps it alive until its callback takes it back (exactly once).
template <class T>
gpointer hold_for_callback(std::shared_ptr<T> object) {
  return new std::shared_ptr<T>(std::move(object));
}
template <class T>
std::shared_ptr<T> take_from_callback(gpointer data) {
  const std::unique_ptr<std::shared_ptr<T>> held(static_cast<std::shared_ptr<T>*>(data));
  return std::move(*held);
}

// For the GError** out-parameter of GLib calls.
class ErrorOut {
 public:
  GError** out() { return &error_; }
  ~ErrorOut() {
    if (error_) g_error_free(error_);
  }
  explicit operator bool() const { return error_ != nullptr; }
  const char* message() const { return error_ ? error_->message : ""; }
  const GError* get() const { return error_; }

 private:
  GError* error_ = nullptr;
};

}  // namespace shell::gtk
