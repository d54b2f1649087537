/*
 * Checks how the address a blocked navigation was heading for is found again. Addresses sent away
 * are recorded with a flag that marks redirects, and `window_load_started` separates redirects
 * that came before the window's load from those after it. `blocked` then looks for its own address
 * among the records, or else for a redirect made since that load began, and gives nothing if
 * neither exists.
 */
#include "shell/leaving_navigations.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/test_url.hpp"

namespace shell {
namespace {

using zeltir::test::url;

std::optional<std::string> href(const std::optional<url::Url>& u) {
  if (!u) return std::nullopt;
  return u->href();
}

TEST(LeavingNavigations, ABlockedNavigationWasGoingToItsFirstAddress) {
  LeavingNavigations leaving;
  leaving.sent_away(url("https://frame.example/1"), false);
  leaving.sent_away(url("https://www.example.org/"), false);
  leaving.sent_away(url("https://frame.example/2"), false);
  EXPECT_EQ(href(leaving.blocked(url("https://www.example.org/"))), "https://www.example.org/");
}

TEST(LeavingNavigations, AfterARedirectItWasGoingToTheLastRedirectTarget) {
  LeavingNavigations leaving;
  leaving.sent_away(url("https://frame.example/weiter"), true);
  leaving.window_load_started();
  leaving.sent_away(url("https://frame.example/1"), false);
  // The blocked address itself was never sent away, so the answer comes from this redirect. The
  // plain navigation to /1 also follows the load's start, but it is not a redirect and does not
  // count.
  leaving.sent_away(url("https://www.example.org/anmelden"), true);
  EXPECT_EQ(href(leaving.blocked(url("https://portal.example/weiterleitung"))), "https://www.example.org/anmelden");
}

TEST(LeavingNavigations, ARedirectSentAwayBeforeTheWindowsLoadStartedIsAFramesAndNotTaken) {
  LeavingNavigations leaving;
  leaving.sent_away(url("https://frame.example/weiter"), true);
  leaving.window_load_started();
  EXPECT_EQ(leaving.blocked(url("https://portal.example/blob")), std::nullopt);
}

TEST(LeavingNavigations, NothingSentAwayNamesNoTargetAndABlockForgetsWhatWasKept) {
  LeavingNavigations leaving;
  EXPECT_EQ(leaving.blocked(url("https://www.example.org/")), std::nullopt);
  leaving.sent_away(url("https://www.example.org/"), false);
  // The first block finds the address and clears it, so the same question asked again finds
  // nothing.
  EXPECT_TRUE(leaving.blocked(url("https://www.example.org/")));
  EXPECT_EQ(leaving.blocked(url("https://www.example.org/")), std::nullopt);
}

TEST(LeavingNavigations, KeepsTheLatestOnly) {
  LeavingNavigations leaving;
  leaving.sent_away(url("https://www.example.org/"), false);
  // These 200 entries must push out the first one, so the record cannot grow without limit.
  for (int i = 0; i < 200; ++i) leaving.sent_away(url("https://frame.example/" + std::to_string(i)), false);
  EXPECT_EQ(leaving.blocked(url("https://www.example.org/")), std::nullopt);
}

}  // namespace
}  // namespace shell
