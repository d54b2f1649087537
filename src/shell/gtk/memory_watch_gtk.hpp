// Looks at the memory of the web process behind a view while it shows a
// page that is not the application's own, and says when it is over the
// limit. It looks only as often as the page could have reached the limit
// since the last look, so an idle page costs next to nothing; the
// application's own pages hold no content that could grow.
#pragma once

#include <sys/types.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "shell/gtk/main_loop_source.hpp"
#include "shell/gtk/signal_connection.hpp"

#include "shell/memory_watch.hpp"
#include "shell/process_memory.hpp"

namespace shell::gtk {

class MemoryWatch {
 public:
  MemoryWatch(WebKitWebView* view, std::uint64_t limit, std::function<void()> over_limit);
  MemoryWatch(const MemoryWatch&) = delete;
  MemoryWatch& operator=(const MemoryWatch&) = delete;

  // The reason to give for an end the engine reported as `reported`.
  PageEnd explain(PageEnd reported) const;

 private:
  static void load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  void look();
  void stop();

  std::uint64_t limit_;
  std::function<void()> over_limit_;
  std::vector<OwnResidentMemory> processes_;  // the engine's web processes, found at the last commit
  std::uint64_t oom_kills_ = 0;   // the kernel's count when the page committed
  MainLoopSource next_look_;
  std::vector<SignalConnection> heard_;  // on the view; last, so they go first
};

}  // namespace shell::gtk
