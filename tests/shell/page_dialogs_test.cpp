#include "shell/page_dialogs.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/case_name.hpp"

namespace shell {
namespace {

using namespace std::chrono_literals;
using Clock = PageDialogs::Clock;

const Clock::time_point kStart{};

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
        dialogs.opened();
        dialogs.answered(step.kind == Step::AnswerMuting, now);
        break;
      case Step::GoneUnanswered:
        dialogs.opened();
        dialogs.closed_unanswered();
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
  dialogs.opened();
  dialogs.opened();  // a sign-in beside a waiting alert
  EXPECT_TRUE(dialogs.open());
  dialogs.answered(false, kStart);
  EXPECT_TRUE(dialogs.open());
  dialogs.closed_unanswered();
  EXPECT_FALSE(dialogs.open());
  dialogs.opened();
  dialogs.answered(true, kStart);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace shell
