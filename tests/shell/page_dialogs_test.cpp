#include "shell/page_dialogs.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "support/case_name.hpp"

namespace shell {
namespace {

using namespace std::chrono_literals;
using Clock = PageDialogs::Clock;

const Clock::time_point kStart{};

// Dialogs by number: a dialog's handle is the address of its slot.
int slots[8];
DialogHandle dialog(int number) { return &slots[number]; }

// One thing that happens to the page, `at` milliseconds after the start.
struct Step {
  enum Kind { Answer, AnswerMuting, GoneUnanswered, UserNavigates, Commits } kind;
  int at = 0;
};

struct Course {
  const char* name;
  std::vector<Step> steps;
  int asked_at;  // ms: when the next dialog is asked for
  PageDialogShow expected;
};

class PageDialogCourse : public testing::TestWithParam<Course> {};

TEST_P(PageDialogCourse, DecidesHowTheNextDialogIsShown) {
  PageDialogs dialogs;
  for (const Step& step : GetParam().steps) {
    const auto now = kStart + std::chrono::milliseconds(step.at);
    switch (step.kind) {
      case Step::Answer:
      case Step::AnswerMuting:
        dialogs.opened(dialog(0));
        dialogs.answered(dialog(0), step.kind == Step::AnswerMuting, now);
        break;
      case Step::GoneUnanswered:
        dialogs.opened(dialog(0));
        dialogs.closed_unanswered(dialog(0));
        break;
      case Step::UserNavigates: dialogs.user_navigated(); break;
      case Step::Commits: dialogs.committed(); break;
    }
  }
  EXPECT_EQ(dialogs.show(kStart + std::chrono::milliseconds(GetParam().asked_at)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, PageDialogCourse,
    testing::Values(
        Course{"TheFirstDialogIsPlain", {}, 0, PageDialogShow::Plain},
        Course{"TheSecondWithinTenSecondsOffersTheMute", {{Step::Answer, 1000}}, 10999, PageDialogShow::WithMute},
        Course{"TenSecondsAfterTheLastAnswerItIsPlainAgain", {{Step::Answer, 1000}}, 11000, PageDialogShow::Plain},
        Course{"TheClockRunsFromTheLastAnswer",
               {{Step::Answer, 0}, {Step::Answer, 9000}},
               18000,
               PageDialogShow::WithMute},
        // One that went with its window or the page was not answered by the user.
        Course{"ADialogGoneUnansweredIsNoAnswer", {{Step::GoneUnanswered, 1000}}, 2000, PageDialogShow::Plain},
        Course{"AMutedPageIsAnsweredAtOnce", {{Step::AnswerMuting, 1000}}, 2000, PageDialogShow::Muted},
        Course{"TheMuteOutlastsTheClock", {{Step::AnswerMuting, 1000}}, 3'600'000, PageDialogShow::Muted},
        // location.reload(), location.href = location.href, or any other address the page sends itself to.
        Course{"ThePagesOwnLoadKeepsTheMute",
               {{Step::AnswerMuting, 1000}, {Step::Commits, 1300}, {Step::Commits, 1600}},
               2000,
               PageDialogShow::Muted},
        Course{"ThePagesOwnLoadKeepsTheLoopsClock",
               {{Step::Answer, 1000}, {Step::Commits, 1300}},
               2000,
               PageDialogShow::WithMute},
        Course{"TheUsersLoadEndsTheMuteAndTheLoop",
               {{Step::AnswerMuting, 1000}, {Step::UserNavigates, 1500}, {Step::Commits, 1600}},
               2000,
               PageDialogShow::Plain},
        // The user set off, but the page is still the old one (a leave question, a load under way).
        Course{"TheMuteHoldsUntilTheUsersLoadCommits",
               {{Step::AnswerMuting, 1000}, {Step::UserNavigates, 1500}},
               2000,
               PageDialogShow::Muted},
        Course{"AUsersLoadCountsOnce",
               {{Step::UserNavigates, 500}, {Step::Commits, 600}, {Step::AnswerMuting, 1000}, {Step::Commits, 1300}},
               2000,
               PageDialogShow::Muted},
        Course{"AMuteAfterTheUsersLoadHolds",
               {{Step::UserNavigates, 500}, {Step::Commits, 600}, {Step::AnswerMuting, 1000}},
               2000,
               PageDialogShow::Muted}),
    zeltir::test::CaseName());

struct Muted {
  const char* name;
  PageDialogKind kind;
  MutedAnswer expected;
};

class MutedPage : public testing::TestWithParam<Muted> {};

TEST_P(MutedPage, HearsTheAnswerThatLetsTheUserGoOn) { EXPECT_EQ(muted_answer(GetParam().kind), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Kinds, MutedPage,
                         testing::Values(Muted{"Alert", PageDialogKind::Alert, MutedAnswer::Dismissed},
                                         Muted{"Confirm", PageDialogKind::Confirm, MutedAnswer::Dismissed},
                                         Muted{"Prompt", PageDialogKind::Prompt, MutedAnswer::Dismissed},
                                         Muted{"LeaveQuestion", PageDialogKind::LeaveQuestion, MutedAnswer::Leave},
                                         Muted{"SignIn", PageDialogKind::SignIn, MutedAnswer::Dismissed},
                                         Muted{"Print", PageDialogKind::Print, MutedAnswer::Dismissed}),
                         zeltir::test::CaseName());

TEST(PageDialogs, TellsWhenTheFirstOpensAndTheLastCloses) {
  std::vector<bool> heard;
  PageDialogs dialogs([&](bool open) { heard.push_back(open); });
  dialogs.opened(dialog(1));
  dialogs.opened(dialog(2));  // a sign-in beside a waiting alert
  EXPECT_TRUE(dialogs.open());
  dialogs.answered(dialog(1), false, kStart);
  EXPECT_TRUE(dialogs.open());
  dialogs.closed_unanswered(dialog(2));
  EXPECT_FALSE(dialogs.open());
  dialogs.opened(dialog(3));
  dialogs.answered(dialog(3), true, kStart);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

using Kind = SeenDialog::Kind;

// The page's own dialogs and the windows the backend sees, by number.
struct Waiting {
  const char* name;
  std::vector<int> opened;  // the page's own, in the order they opened
  std::vector<int> closed;  // of those, answered or gone since
  std::vector<std::pair<int, Kind>> seen;
  std::optional<int> expected;
};

class PageWaiting : public testing::TestWithParam<Waiting> {};

TEST_P(PageWaiting, WaitsForTheDialogOfItsUser) {
  PageDialogs dialogs;
  for (int number : GetParam().opened) dialogs.opened(dialog(number));
  for (int number : GetParam().closed) dialogs.answered(dialog(number), false, kStart);
  std::vector<SeenDialog> seen;
  for (const auto& [number, kind] : GetParam().seen) seen.push_back({dialog(number), kind});
  const std::optional<DialogHandle> expected =
      GetParam().expected ? std::optional(dialog(*GetParam().expected)) : std::nullopt;
  EXPECT_EQ(dialogs.waiting_for_user(seen), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PageWaiting,
    testing::Values(
        Waiting{"NoneOpen", {}, {}, {}, std::nullopt},
        // The question whether the page hangs, a download's notice.
        Waiting{"OtherWindowsHoldNoPage", {}, {}, {{1, Kind::Other}, {2, Kind::Other}}, std::nullopt},
        Waiting{"ThePagesOwn", {1}, {}, {{1, Kind::Other}}, 1},
        Waiting{"TheOldestOfThePagesOwnFirst", {1, 2}, {}, {{2, Kind::Other}, {1, Kind::Other}}, 1},
        Waiting{"AnAnsweredOneNoLonger", {1, 2}, {1}, {{1, Kind::Other}, {2, Kind::Other}}, 2},
        Waiting{"AnAnsweredOneOnItsWayOut", {1}, {1}, {{1, Kind::Other}}, std::nullopt},
        Waiting{"ThePagesOwnBeforeAPrintDialog", {2}, {}, {{1, Kind::Print}, {2, Kind::Other}}, 2},
        Waiting{"TheMenusPrintDialog", {}, {}, {{1, Kind::Other}, {2, Kind::Print}}, 2},
        Waiting{"AFileChooser", {}, {}, {{1, Kind::FileChooser}}, 1},
        Waiting{"PrintAndFileChooserInTheOrderSeen", {}, {}, {{1, Kind::FileChooser}, {2, Kind::Print}}, 1},
        Waiting{"AWindowOverTheViewBeforeOneInIt", {}, {}, {{1, Kind::InView}, {2, Kind::FileChooser}}, 2},
        Waiting{"TheNewestInTheView", {}, {}, {{1, Kind::InView}, {2, Kind::InView}, {3, Kind::Other}}, 2}),
    zeltir::test::CaseName());

}  // namespace
}  // namespace shell
