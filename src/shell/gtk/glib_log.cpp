#include "shell/gtk/glib_log.hpp"

#include <glib.h>

#include <string>
#include <string_view>

#include "shell/log.hpp"

namespace shell::gtk {
namespace {

class GlibLog final : public LogSink {
 public:
  void write(LogLevel level, std::string_view message) override {
    const std::string text(message);
    g_log_structured(G_LOG_DOMAIN, level == LogLevel::Debug ? G_LOG_LEVEL_DEBUG : G_LOG_LEVEL_WARNING, "MESSAGE",
                     "%s", text.c_str());
  }
};

}  // namespace

void log_to_glib() {
  // Never destroyed: a detached thread may write to it while the process ends.
  static GlibLog* const sink = new GlibLog;
  set_log_sink(sink);
}

}  // namespace shell::gtk
