// The main-frame loads of a web view as it reports them, each with the times
// it began and failed, for window tests that look at what came when.
#pragma once

#include <glib.h>
#include <webkit2/webkit2.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app_test {

class LoadLog {
 public:
  struct Load {
    std::string uri;        // once committed, or the address that failed
    gint64 started = 0;     // monotonic, microseconds
    gint64 failed_at = 0;   // when it failed; 0 while it has not
    bool finished = false;  // without failing
    bool failed = false;
    std::string error;      // the engine's error, when it failed
  };

  explicit LoadLog(WebKitWebView* view);
  ~LoadLog();
  LoadLog(const LoadLog&) = delete;
  LoadLog& operator=(const LoadLog&) = delete;

  void clear() { loads_.clear(); }

  // The first load since the last clear whose address begins with `prefix`.
  const Load* find(std::string_view prefix, bool finished = false) const;
  std::size_t count(std::string_view prefix) const;
  // Every load since the last clear, one a line, for a failure's message.
  std::string describe() const;

 private:
  static void changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean failed(GSignalInvocationHint*, guint count, const GValue* values, gpointer self);

  WebKitWebView* view_;
  gulong changed_ = 0;
  guint failed_signal_ = 0;
  gulong failed_hook_ = 0;
  std::vector<Load> loads_;
};

// Whether `log` sees no offline page begin to load while the window's watches
// can still switch. Returns as soon as they have settled (after two more of
// their looks at the load state, for one that was already switching). A watch
// that ends without settling (a portal page on a reachable portal is never
// replaced) only switches at the limit of an unreachable portal, when its
// check went wrong: then this waits out that limit and a second more.
bool no_offline_page_comes(const LoadLog& log);

// Seconds from `start` to `end` (monotonic microseconds).
double seconds_between(gint64 start, gint64 end);

}  // namespace app_test
