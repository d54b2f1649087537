// Owning pointers for GLib and GObject values, so early returns cannot leak.
#pragma once

#include <glib-object.h>

#include <memory>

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
