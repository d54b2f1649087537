#include "shell/shared_lookup.hpp"

#include <utility>

namespace shell {

SharedLookup::SharedLookup(std::function<bool(const std::string& key)> start) : start_(std::move(start)) {}

SharedLookup::Answer SharedLookup::ask(const std::string& key, Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (closed_) return std::nullopt;
    std::uint64_t mine = begun_;  // the number of the question whose answer is ours
    if (!open_) {
      open_ = key;
      mine = ++begun_;
      lock.unlock();
      const bool begun = start_(key);
      lock.lock();
      if (!begun) {
        // Still open, and ours: nobody begins a question while one is.
        finish(key, std::nullopt);
        changed_.notify_all();
        return std::nullopt;
      }
    } else if (*open_ != key) {
      // Another key's question is open: its end, then one of our own.
      if (!changed_.wait_until(lock, deadline, [&] { return closed_ || !open_; })) return std::nullopt;
      continue;
    }
    if (!changed_.wait_until(lock, deadline, [&] { return closed_ || answered_ >= mine; })) return std::nullopt;
    if (closed_) return std::nullopt;
    // A later question of another key may have come and gone meanwhile.
    if (last_key_ == key) return last_;
  }
}

void SharedLookup::answer(Answer answer) {
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    finish(*open_, std::move(answer));
  }
  changed_.notify_all();
}

void SharedLookup::finish(std::string key, Answer answer) {
  open_.reset();
  ++answered_;
  last_ = std::move(answer);
  last_key_ = std::move(key);
}

void SharedLookup::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

}  // namespace shell
