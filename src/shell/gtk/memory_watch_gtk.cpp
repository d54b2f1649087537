#include "shell/gtk/memory_watch_gtk.hpp"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/process_memory.hpp"

namespace shell::gtk {
namespace {

// The engine's web processes name themselves so (the kernel keeps 15 bytes).
constexpr const char* kWebProcessName = "WebKitWebProces";

// The application's own pages come from schemes the engine treats as local.
bool own_page(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  if (uri == nullptr) return true;
  GCharPtr scheme(g_uri_parse_scheme(uri));
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(webkit_web_view_get_context(view));
  return scheme && webkit_security_manager_uri_scheme_is_local(security, scheme.get());
}

}  // namespace

MemoryWatch::MemoryWatch(WebKitWebView* view, std::uint64_t limit, std::function<void()> over_limit)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))), limit_(limit), over_limit_(std::move(over_limit)) {
  g_signal_connect(view_, "load-changed", G_CALLBACK(load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(terminated), this);
}

MemoryWatch::~MemoryWatch() {
  g_signal_handlers_disconnect_by_data(view_, this);
  stop();
  g_object_unref(view_);
}

PageEnd MemoryWatch::explain(PageEnd reported) const { return explain_end(reported, oom_kills_, oom_kills()); }

void MemoryWatch::load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  // A committed page may run in another process than the one before.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* self = static_cast<MemoryWatch*>(data);
  self->stop();
  self->oom_kills_ = oom_kills();
  if (own_page(view)) return;
  self->processes_ = processes_named_below(getpid(), kWebProcessName);
  look(self);
}

void MemoryWatch::terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  static_cast<MemoryWatch*>(data)->stop();
}

gboolean MemoryWatch::look(gpointer data) {
  auto* self = static_cast<MemoryWatch*>(data);
  self->timer_ = 0;
  std::uint64_t most = 0;
  std::erase_if(self->processes_, [&](pid_t pid) {
    const auto used = own_resident_bytes(pid);
    if (used) most = std::max(most, *used);
    return !used;
  });
  if (self->processes_.empty()) return G_SOURCE_REMOVE;
  const MemoryLook next = look_at_memory(most, self->limit_);
  if (next.over_limit) {
    self->processes_.clear();
    if (self->over_limit_) self->over_limit_();
    return G_SOURCE_REMOVE;
  }
  self->look_after(next.next);
  return G_SOURCE_REMOVE;
}

void MemoryWatch::look_after(std::chrono::milliseconds wait) {
  timer_ = g_timeout_add(static_cast<guint>(wait.count()), look, this);
}

void MemoryWatch::stop() {
  if (timer_ != 0) g_source_remove(timer_);
  timer_ = 0;
  processes_.clear();
}

}  // namespace shell::gtk
