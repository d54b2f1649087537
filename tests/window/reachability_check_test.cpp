// The shell's timers and reachability checks on the GLib main loop, as the
// offline page's return uses them: they answer only on the loop, never once
// their handle went or the end began, and a proxy script that never ends
// makes the portal unreachable within the check's limit, for one question.
// GLib only; under the window tests' wrapper for its private session bus.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "lib/sockets.hpp"
#include "shell/gtk/network.hpp"
#include "shell/gtk/one_shot_timer.hpp"
#include "shell/gtk/post.hpp"
#include "shell/gtk/reachability_check.hpp"
#include "support/hanging_proxy_script.hpp"
#include "support/spin.hpp"

namespace shell::gtk {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using zeltir::test::spin_for;
using zeltir::test::spin_until;
using Clock = std::chrono::steady_clock;

// What the shell's handle holds for these: its poster and its lookups.
struct Shell {
  std::shared_ptr<MainLoopPoster> poster = std::make_shared<MainLoopPoster>();
  FirstHopLookup lookup{[poster = poster](std::function<void()> work) { return poster->post(std::move(work)); }};

  std::unique_ptr<Pending> check(const std::string& address, milliseconds limit, std::optional<bool>& answer) {
    return std::make_unique<ReachabilityCheck>(lookup, poster, *url::parse_optional(address), limit,
                                               [&answer](bool reachable) { answer = reachable; });
  }
  std::unique_ptr<Pending> after(milliseconds delay, int& runs) {
    return std::make_unique<OneShotTimer>(poster, delay, [&runs] { ++runs; });
  }
  // As ShellHandle::end and the poster's close at the shell's end.
  void end() {
    lookup.close();
    poster->close();
  }
};

std::string loopback(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

TEST(OneShotTimer, RunsOnceOnTheLoopAfterItsDelay) {
  Shell shell;
  int runs = 0;
  const auto begun = Clock::now();
  const auto timer = shell.after(150ms, runs);
  ASSERT_TRUE(spin_until([&] { return runs > 0; }));
  EXPECT_GE(Clock::now() - begun, 150ms);
  spin_for(300ms);
  EXPECT_EQ(runs, 1);
}

TEST(ReachabilityCheck, AnswersOnTheLoopWhetherTheFirstHopTakesAHandshake) {
  const sockets_test::Lauscher accepts;
  const sockets_test::Stumm silent;
  struct Case {
    const char* name;
    std::string address;
    bool reachable;
    milliseconds at_least;  // a handshake that never completes is given up at the limit
  };
  const Case cases[] = {
      {"accepts", loopback(accepts.port()), true, 0ms},
      {"refuses", loopback(sockets_test::geschlossener_port()), false, 0ms},
      {"never answers", loopback(silent.port()), false, 400ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shell shell;
    std::optional<bool> answer;
    const auto begun = Clock::now();
    const auto check = shell.check(c.address, 400ms, answer);
    EXPECT_FALSE(answer) << "answered within the call";
    ASSERT_TRUE(spin_until([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.reachable);
    EXPECT_GE(Clock::now() - begun, c.at_least);
  }
  // The accepted connection carried nothing and is closed.
  const int connection = ::accept(accepts.fd(), nullptr, nullptr);
  ASSERT_GE(connection, 0);
  char byte = 0;
  EXPECT_EQ(::recv(connection, &byte, 1, 0), 0);
  ::close(connection);
}

// Whether the handle goes or the shell's end begins while the check waits
// for a handshake and the timer for its time: neither runs.
TEST(ReachabilityCheck, NothingAnswersOnceItsHandleWentOrTheEndBegan) {
  const sockets_test::Stumm silent;
  for (const bool end : {false, true}) {
    SCOPED_TRACE(end ? "the end" : "the handles went");
    Shell shell;
    std::optional<bool> answer;
    int runs = 0;
    auto check = shell.check(loopback(silent.port()), 300ms, answer);
    auto timer = shell.after(100ms, runs);
    spin_for(50ms);
    if (end) {
      shell.end();
    } else {
      check.reset();
      timer.reset();
    }
    spin_for(800ms);
    EXPECT_FALSE(answer);
    EXPECT_EQ(runs, 0);
  }
}

// Run with a proxy script that never ends (ZELTIR_TEST_PROXY_SCRIPT): the
// checks count the portal unreachable at their limit, share the script's one
// question, and the loop goes on meanwhile.
TEST(ReachabilityCheckBehindAHangingProxyScript, IsUnreachableWithinItsLimit) {
  if (std::getenv("ZELTIR_TEST_PROXY_SCRIPT") == nullptr) GTEST_SKIP() << "a run of its own";
  ASSERT_TRUE(window_test::hang_the_proxy_script());
  const sockets_test::Lauscher accepts;
  Shell shell;
  std::optional<bool> first, second;
  int runs = 0;
  const auto begun = Clock::now();
  const auto one = shell.check(loopback(accepts.port()), 500ms, first);
  const auto another = shell.check(loopback(accepts.port()), 500ms, second);
  const auto timer = shell.after(100ms, runs);
  ASSERT_TRUE(spin_until([&] { return runs > 0; }));
  EXPECT_FALSE(first || second);
  ASSERT_TRUE(spin_until([&] { return first && second; }));
  const auto took = Clock::now() - begun;
  EXPECT_GE(took, 500ms);
  EXPECT_LT(took, 2500ms);
  EXPECT_FALSE(*first);
  EXPECT_FALSE(*second);
  EXPECT_EQ(window_test::proxy_script_questions(), 1U);
}

}  // namespace
}  // namespace shell::gtk
