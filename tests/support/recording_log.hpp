// The shell's log, recorded for a test: while a RecordingLog lives, every
// message goes to it instead of anywhere else.
#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/log.hpp"

namespace zeltir::test {

// Collects messages through write and hands them to the test through entries, both under one
// mutex, between the constructor's registration and the destructor's removal.
class RecordingLog final : public shell::LogSink {
 public:
  struct Entry {
    shell::LogLevel level;
    std::string message;
    bool operator==(const Entry&) const = default;
  };

  RecordingLog() { shell::set_log_sink(this); }
  // Sets null, not whichever sink came before, so two logs must not overlap in lifetime.
  ~RecordingLog() override { shell::set_log_sink(nullptr); }
  // The sink is registered by address, and a copy's destructor would unregister the original.
  RecordingLog(const RecordingLog&) = delete;
  RecordingLog& operator=(const RecordingLog&) = delete;

  void write(shell::LogLevel level, std::string_view message) override {
    const std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(message)});
  }

  // Returns a copy, which later writes cannot change.
  std::vector<Entry> entries() const {
    const std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// Any level but Debug prints as "warning".
inline void PrintTo(const RecordingLog::Entry& e, std::ostream* out) {
  *out << (e.level == shell::LogLevel::Debug ? "debug " : "warning ") << '"' << e.message << '"';
}

}  // namespace zeltir::test
