/*
 * Checks the two ways of calling a hook that may be missing or may throw. `answer_or` returns the
 * hook's answer, or the given fallback when there is none to be had; `tell` only passes a value on
 * and expects nothing back. In neither case may an exception reach the caller.
 */
#include "shell/hook_answer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "shell/window.hpp"

namespace {

using shell::NavigationResponse;
using Hook = std::function<NavigationResponse(const std::string&)>;

TEST(HookAnswer, AMissingOrThrowingHookGivesTheRefusal) {
  // The thrown int does not derive from std::exception, so a handler for that type alone would let
  // it through.
  const std::pair<const char*, Hook> cases[] = {
      {"missing", Hook{}},
      {"throws an exception", [](const std::string&) -> NavigationResponse { throw std::runtime_error("kaputt"); }},
      {"throws something else", [](const std::string&) -> NavigationResponse { throw 7; }},
  };
  for (const auto& [name, hook] : cases) {
    EXPECT_EQ(shell::answer_or(NavigationResponse::Cancel, hook, std::string("x")), NavigationResponse::Cancel)
        << name;
  }
}

TEST(HookAnswer, AWorkingHookIsAnsweredWithItsOwnAnswer) {
  std::string asked;
  Hook hook = [&](const std::string& target) {
    asked = target;
    return NavigationResponse::Allow;
  };
  EXPECT_EQ(shell::answer_or(NavigationResponse::Cancel, hook, std::string("ziel")), NavigationResponse::Allow);
  EXPECT_EQ(asked, "ziel");
}

TEST(HookAnswer, TellingSkipsAMissingHookAndContainsAThrow) {
  int calls = 0;
  std::function<void(int)> counting = [&](int n) { calls += n; };
  std::function<void(int)> throwing = [&](int) {
    ++calls;
    throw std::runtime_error("kaputt");
  };
  shell::tell(std::function<void(int)>{}, 1);
  shell::tell(counting, 2);
  shell::tell(throwing, 0);
  // The missing hook adds 0, the counting one its argument 2, and the throwing one 1 before it
  // throws.
  EXPECT_EQ(calls, 3);
}

}  // namespace
