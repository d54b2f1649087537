#include "shell/shared_lookup.hpp"

#include <algorithm>
#include <utility>

namespace shell {

SharedLookup::SharedLookup(std::function<bool(const std::string& key)> start) : start_(std::move(start)) {}

SharedLookup::Answer SharedLookup::ask(const std::string& key, Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (closed_) return std::nullopt;
    std::uint64_t mine = begun_;  // the number of the question whose answer is ours
    if (!open_) {
      mine = begun_ + 1;
      if (!begin(lock, key)) return std::nullopt;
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

std::uint64_t SharedLookup::listen(const std::string& key, Listener listener) {
  std::unique_lock lock(mutex_);
  if (closed_) return 0;
  const std::uint64_t number = ++listened_;
  listening_.push_back({number, key, std::move(listener)});
  // With a question open, of this key or another, its end brings ours.
  if (!open_) begin(lock, key);
  return number;
}

void SharedLookup::forget(std::uint64_t number) {
  Listener gone;  // destroyed after the lock is let go
  const std::lock_guard lock(mutex_);
  const auto found =
      std::find_if(listening_.begin(), listening_.end(), [&](const Listening& l) { return l.number == number; });
  if (found == listening_.end()) return;
  gone = std::move(found->listener);
  listening_.erase(found);
}

void SharedLookup::answer(Answer answer) {
  std::unique_lock lock(mutex_);
  if (!open_) return;
  settle(lock, *open_, std::move(answer));
}

bool SharedLookup::begin(std::unique_lock<std::mutex>& lock, const std::string& key) {
  open_ = key;
  ++begun_;
  lock.unlock();
  const bool begun = start_(key);
  lock.lock();
  // Still open, and ours: nobody begins a question while one is.
  if (!begun) settle(lock, key, std::nullopt);
  return begun;
}

void SharedLookup::settle(std::unique_lock<std::mutex>& lock, std::string key, Answer answer) {
  open_.reset();
  ++answered_;
  last_ = answer;
  last_key_ = key;
  std::vector<Listener> hearing;
  for (auto it = listening_.begin(); it != listening_.end();) {
    if (it->key != key) {
      ++it;
      continue;
    }
    hearing.push_back(std::move(it->listener));
    it = listening_.erase(it);
  }
  changed_.notify_all();
  lock.unlock();
  for (Listener& listener : hearing) listener(answer);
  hearing.clear();
  lock.lock();
  // A listener of another key waited for this question's end.
  if (closed_ || open_ || listening_.empty()) return;
  const std::string next = listening_.front().key;
  begin(lock, next);
}

void SharedLookup::close() {
  std::vector<Listening> gone;  // destroyed after the lock is let go
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    gone.swap(listening_);
  }
  changed_.notify_all();
}

}  // namespace shell
