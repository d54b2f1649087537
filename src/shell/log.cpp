/*
 * Passes messages to one process-wide sink held in an atomic pointer, so that threads can log
 * while another sets it; with no sink, a message is dropped.
 */
#include "shell/log.hpp"

#include <atomic>
#include <string>

namespace shell {
namespace {

// Trivially destructible: the process may end while a thread writes.
std::atomic<LogSink*> current_sink{nullptr};

void write(LogLevel level, std::string_view message) {
  if (LogSink* sink = current_sink.load(std::memory_order_acquire)) sink->write(level, message);
}

}  // namespace

// The release pairs with the acquire in write(): a thread that sees the new pointer also sees the
// sink's construction completed.
void set_log_sink(LogSink* sink) { current_sink.store(sink, std::memory_order_release); }

void log_debug(std::string_view message) { write(LogLevel::Debug, message); }

void log_warning(std::string_view message) { write(LogLevel::Warning, message); }

void log_failure(std::string_view what, const Status& status) {
  if (!status) log_warning(std::string(what).append(": ").append(status.error().message));
}

std::string address_for_log(const url::Url& address) {
  // The protocol brings its own colon, so a mail address is logged as "mailto:" alone.
  std::string text(address.protocol());
  if (address.host().empty()) return text;
  return text.append("//").append(address.host());
}

}  // namespace shell
