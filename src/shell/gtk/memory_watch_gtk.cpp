/*
 * Each committed page that is not the application's own starts a round of looks: the web processes
 * are found, their memory is read, and a timer sets the next look. The round ends when the limit
 * is passed, when no process can be read any more, when the next page commits or when the web
 * process ends.
 */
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
    : limit_(limit), over_limit_(std::move(over_limit)) {
  heard_.emplace_back(view, "load-changed", G_CALLBACK(load_changed), this);
  heard_.emplace_back(view, "web-process-terminated", G_CALLBACK(terminated), this);
}

PageEnd MemoryWatch::explain(PageEnd reported) const { return explain_end(reported, oom_kills_, oom_kills()); }

void MemoryWatch::load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  // A committed page may run in another process than the one before.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* self = static_cast<MemoryWatch*>(data);
  self->stop();
  // Read for the application's own pages too, and left alone by stop(), so explain() has a count
  // to compare with after any commit.
  self->oom_kills_ = oom_kills();
  if (own_page(view)) return;
  for (const pid_t pid : processes_named_below(getpid(), kWebProcessName)) self->processes_.emplace_back(pid);
  self->look();
}

void MemoryWatch::terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  static_cast<MemoryWatch*>(data)->stop();
}

// The largest process counts, not the sum: with 300 MB and 500 MB, 500 MB is held against the
// limit. Processes whose memory cannot be read leave the list.
void MemoryWatch::look() {
  std::uint64_t most = 0;
  std::erase_if(processes_, [&](const OwnResidentMemory& process) {
    const auto used = process.bytes();
    if (used) most = std::max(most, *used);
    return !used;
  });
  if (processes_.empty()) return;
  const MemoryLook next = look_at_memory(most, limit_);
  if (next.over_limit) {
    // No timer is set on this path, so the callback runs at most once per commit.
    processes_.clear();
    if (over_limit_) over_limit_();
    return;
  }
  next_look_.start_after(next.next, [this] {
    look();
    return false;
  });
}

void MemoryWatch::stop() {
  next_look_.stop();
  processes_.clear();
}

}  // namespace shell::gtk
