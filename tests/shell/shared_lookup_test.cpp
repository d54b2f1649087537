#include "shell/shared_lookup.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using shell::SharedLookup;
using Proxies = std::vector<std::string>;

SharedLookup::Clock::time_point in(std::chrono::milliseconds wait) { return SharedLookup::Clock::now() + wait; }

// A system whose answers the test gives: it counts and records the questions begun.
struct Questions {
  std::mutex mutex;
  std::vector<std::string> begun;
  bool refuse = false;

  std::size_t count() {
    std::lock_guard lock(mutex);
    return begun.size();
  }
  // Waits (bounded) until `n` questions have begun.
  bool reach(std::size_t n) {
    for (int i = 0; i < 5000 && count() < n; ++i) std::this_thread::sleep_for(1ms);
    return count() >= n;
  }
};

class SharedLookupTest : public testing::Test {
 protected:
  Questions questions_;
  SharedLookup lookup_{[this](const std::string& key) {
    std::lock_guard lock(questions_.mutex);
    if (questions_.refuse) return false;
    questions_.begun.push_back(key);
    return true;
  }};
};

// However many ask at once, one question is open.
TEST_F(SharedLookupTest, AskersAtOnceShareOneQuestion) {
  std::vector<std::future<SharedLookup::Answer>> askers;
  for (int i = 0; i < 8; ++i) {
    askers.push_back(std::async(std::launch::async, [&] { return lookup_.ask("http://p/", in(300ms)); }));
  }
  for (auto& asker : askers) EXPECT_EQ(asker.get(), std::nullopt);
  EXPECT_EQ(questions_.count(), 1u);
}

// A question that never ends (a spinning proxy script): each asker gives up
// at its deadline, and nobody begins a second question meanwhile.
TEST_F(SharedLookupTest, AHangingQuestionCostsOneQuestionAndEndsEveryAskAtItsDeadline) {
  for (int i = 0; i < 3; ++i) {
    const auto before = SharedLookup::Clock::now();
    EXPECT_EQ(lookup_.ask("http://p/", in(100ms)), std::nullopt);
    EXPECT_GE(SharedLookup::Clock::now() - before, 100ms);
  }
  EXPECT_EQ(questions_.count(), 1u);
  // Its late answer still reaches whoever waits then.
  auto late = std::async(std::launch::async, [&] { return lookup_.ask("http://p/", in(10s)); });
  std::this_thread::sleep_for(50ms);
  lookup_.answer(Proxies{"direct://"});
  EXPECT_EQ(late.get(), Proxies{"direct://"});
  EXPECT_EQ(questions_.count(), 1u);
}

TEST_F(SharedLookupTest, AfterAnAnswerTheNextAskBeginsAnewAndAFailureIsNoAnswer) {
  auto first = std::async(std::launch::async, [&] { return lookup_.ask("http://p/", in(10s)); });
  ASSERT_TRUE(questions_.reach(1));
  lookup_.answer(std::nullopt);  // the settings could not tell
  EXPECT_EQ(first.get(), std::nullopt);
  auto second = std::async(std::launch::async, [&] { return lookup_.ask("http://p/", in(10s)); });
  ASSERT_TRUE(questions_.reach(2));
  lookup_.answer(Proxies{"direct://"});
  EXPECT_EQ(second.get(), Proxies{"direct://"});
}

TEST_F(SharedLookupTest, AQuestionThatCannotBeginIsNoAnswerAndTheNextTriesAgain) {
  questions_.refuse = true;
  EXPECT_EQ(lookup_.ask("http://p/", in(10s)), std::nullopt);
  questions_.refuse = false;
  auto next = std::async(std::launch::async, [&] { return lookup_.ask("http://p/", in(10s)); });
  ASSERT_TRUE(questions_.reach(1));
  lookup_.answer(Proxies{"direct://"});
  EXPECT_EQ(next.get(), Proxies{"direct://"});
}

TEST_F(SharedLookupTest, AnotherKeyWaitsForTheOpenQuestionThenAsksItsOwn) {
  auto first = std::async(std::launch::async, [&] { return lookup_.ask("http://a/", in(10s)); });
  ASSERT_TRUE(questions_.reach(1));
  auto other = std::async(std::launch::async, [&] { return lookup_.ask("http://b/", in(10s)); });
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(questions_.count(), 1u);
  lookup_.answer(Proxies{"http://a-proxy"});
  EXPECT_EQ(first.get(), Proxies{"http://a-proxy"});
  ASSERT_TRUE(questions_.reach(2));
  lookup_.answer(Proxies{"http://b-proxy"});
  EXPECT_EQ(other.get(), Proxies{"http://b-proxy"});
  EXPECT_EQ(questions_.begun, (std::vector<std::string>{"http://a/", "http://b/"}));
}

TEST_F(SharedLookupTest, CloseEndsEveryWaitAtOnceAndBeginsNothingMore) {
  auto waiting = std::async(std::launch::async, [&] { return lookup_.ask("http://p/", in(60s)); });
  ASSERT_TRUE(questions_.reach(1));
  lookup_.close();
  ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(waiting.get(), std::nullopt);
  EXPECT_EQ(lookup_.ask("http://p/", in(60s)), std::nullopt);
  EXPECT_EQ(questions_.count(), 1u);
}

// What listeners heard, in order: a key's answer as "key=proxy", or "key=-".
struct Heard {
  std::vector<std::string> lines;
  SharedLookup::Listener of(const std::string& key) {
    return [this, key](const SharedLookup::Answer& answer) { lines.push_back(key + "=" + (answer ? answer->at(0) : "-")); };
  }
};

// A listener joins the open question as an asker does, and a listener of
// another key has its own question begun once that one is answered.
TEST_F(SharedLookupTest, ListenersShareTheOpenQuestionAndAnotherKeyComesNext) {
  Heard heard;
  auto asker = std::async(std::launch::async, [&] { return lookup_.ask("http://a/", in(10s)); });
  ASSERT_TRUE(questions_.reach(1));
  lookup_.listen("http://a/", heard.of("a"));
  lookup_.listen("http://b/", heard.of("b"));
  EXPECT_EQ(questions_.count(), 1u);
  lookup_.answer(Proxies{"http://a-proxy"});
  EXPECT_EQ(asker.get(), Proxies{"http://a-proxy"});
  EXPECT_EQ(questions_.begun, (std::vector<std::string>{"http://a/", "http://b/"}));
  lookup_.answer(Proxies{"http://b-proxy"});
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"a=http://a-proxy", "b=http://b-proxy"}));
}

// A listener that was forgotten, or that the close found, hears nothing; one
// whose question cannot begin hears that at once; after the close nothing
// begins.
TEST_F(SharedLookupTest, AForgottenOrClosedListenerHearsNothing) {
  Heard heard;
  lookup_.forget(lookup_.listen("http://p/", heard.of("vergessen")));
  lookup_.listen("http://p/", heard.of("p"));
  EXPECT_EQ(questions_.count(), 1u);
  lookup_.answer(Proxies{"direct://"});
  questions_.refuse = true;
  lookup_.listen("http://q/", heard.of("q"));
  questions_.refuse = false;
  lookup_.listen("http://p/", heard.of("geschlossen"));
  lookup_.close();
  lookup_.answer(Proxies{"direct://"});
  EXPECT_EQ(lookup_.listen("http://p/", heard.of("danach")), 0u);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"p=direct://", "q=-"}));
  EXPECT_EQ(questions_.count(), 2u);
}

}  // namespace
