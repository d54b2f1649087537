// One slow question at a time, such as where the system's proxy settings
// send an address (a proxy script may take long, or spin for ever): who asks
// while a question is open waits for its answer, or listens for it, and each
// asker waits no longer than its own deadline. A question that never ends
// costs one question, never one per asker.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace shell {

class SharedLookup {
 public:
  using Answer = std::optional<std::vector<std::string>>;  // nothing: the question failed
  using Clock = std::chrono::steady_clock;
  using Listener = std::function<void(Answer)>;

  // `start` begins the question for a key and returns at once, false when it
  // cannot begin; its answer comes later through answer(), on any thread.
  explicit SharedLookup(std::function<bool(const std::string& key)> start);

  // Thread-safe and blocking: the answer for `key`, from the question open
  // for it or from a new one once none is open; nothing when the question
  // failed, could not begin, or gave no answer by `deadline`.
  Answer ask(const std::string& key, Clock::time_point deadline);

  // Thread-safe, and at once: `listener` hears the answer for `key` once, as
  // ask() would have it but without a deadline, on the thread that gives it
  // (answer()'s; this one's when the question cannot begin). Never after
  // close(). Returns the number that forget() takes.
  std::uint64_t listen(const std::string& key, Listener listener);

  // Thread-safe: the listener with this number hears nothing any more.
  void forget(std::uint64_t number);

  // Thread-safe: the answer of the open question, given to every asker that
  // waits for it and every listener of its key.
  void answer(Answer answer);

  // Thread-safe: every waiting asker gets nothing at once, listeners hear
  // nothing, and no question begins any more.
  void close();

 private:
  struct Listening {
    std::uint64_t number;
    std::string key;
    Listener listener;
  };

  // Opens the question for `key` and begins it, the mutex unlocked meanwhile;
  // one that cannot begin is settled with nothing. False then.
  bool begin(std::unique_lock<std::mutex>& lock, const std::string& key);
  // Ends the open question with `answer`: whoever waits for it hears it, and
  // a listener of another key has its own question begun.
  void settle(std::unique_lock<std::mutex>& lock, std::string key, Answer answer);

  std::function<bool(const std::string&)> start_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> open_;  // the key of the open question
  std::uint64_t answered_ = 0;       // questions answered so far
  std::uint64_t begun_ = 0;          // questions begun so far
  Answer last_;                      // the answer of question number `answered_`
  std::string last_key_;             // and its key
  std::vector<Listening> listening_;  // oldest first
  std::uint64_t listened_ = 0;        // listeners numbered so far
  bool closed_ = false;
};

}  // namespace shell
