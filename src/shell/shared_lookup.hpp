// One slow question at a time, such as where the system's proxy settings
// send an address (a proxy script may take long, or spin for ever): who asks
// while a question is open waits for its answer, and each asker waits no
// longer than its own deadline. A question that never ends costs one
// question, never one per asker.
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

  // `start` begins the question for a key and returns at once, false when it
  // cannot begin; its answer comes later through answer(), on any thread.
  explicit SharedLookup(std::function<bool(const std::string& key)> start);

  // Thread-safe and blocking: the answer for `key`, from the question open
  // for it or from a new one once none is open; nothing when the question
  // failed, could not begin, or gave no answer by `deadline`.
  Answer ask(const std::string& key, Clock::time_point deadline);

  // Thread-safe: the answer of the open question, given to every asker that
  // waits for it.
  void answer(Answer answer);

  // Thread-safe: every waiting asker gets nothing at once, and no question
  // begins any more.
  void close();

 private:
  // Ends the open question with `answer`; the mutex is held.
  void finish(std::string key, Answer answer);

  std::function<bool(const std::string&)> start_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> open_;  // the key of the open question
  std::uint64_t answered_ = 0;       // questions answered so far
  std::uint64_t begun_ = 0;          // questions begun so far
  Answer last_;                      // the answer of question number `answered_`
  std::string last_key_;             // and its key
  bool closed_ = false;
};

}  // namespace shell
