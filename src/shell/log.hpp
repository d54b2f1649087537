// Diagnostics for support: what happened that leaves no other trace (a
// refused navigation, a launch the system refused, a failed save, a dropped
// error). Debug for what is normal, warning for what is not. Messages name
// what support needs and nothing the user typed or received: an address by
// its scheme and host only (address_for_log), never its path, query or a
// file's content. The backend decides where they go (gtk/: GLib's structured
// log under the application's domain).
#pragma once

#include <string>
#include <string_view>

#include "shell/result.hpp"
#include "url/url.hpp"

namespace shell {

enum class LogLevel { Debug, Warning };

// Where the messages go. Any thread may write.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, std::string_view message) = 0;
};

// Sends every later message to `sink` (null: nowhere, as before any is set).
// The sink stays valid to the end of the process: detached threads may
// write to it at any time.
void set_log_sink(LogSink* sink);

void log_debug(std::string_view message);
void log_warning(std::string_view message);
// When `status` failed: the warning "<what>: <its detail>".
void log_failure(std::string_view what, const Status& status);

// "scheme://host[:port]" for an address with a host, else "scheme:" (a mail
// address or telephone number is the user's own).
std::string address_for_log(const url::Url& address);

}  // namespace shell
