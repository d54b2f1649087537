// When a page that does not respond is asked about, and when a load it does
// not take up ends it.
#include "shell/unresponsive_page.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "support/case_name.hpp"

namespace {

using namespace std::chrono_literals;
using Action = shell::PendingLoadStep::Action;

struct Asking {
  const char* name;
  // Fields a row leaves out keep the defaults of PageState; the first row relies on
  // process_running being true by default.
  shell::PageState page;
  bool ask;
};

class UnresponsivePageQuestion : public testing::TestWithParam<Asking> {};

TEST_P(UnresponsivePageQuestion, ComesOnlyForAPageThatCouldAnswer) {
  EXPECT_EQ(shell::ask_about_unresponsive_page(GetParam().page), GetParam().ask);
}

// The last three rows each change one field of the first, so each shows that this condition alone
// holds the question back.
INSTANTIATE_TEST_SUITE_P(
    Pages, UnresponsivePageQuestion,
    testing::Values(
        Asking{"Unresponsive", {.responsive = false}, true},
        Asking{"Responsive", {.responsive = true}, false},
        Asking{"WaitingForItsDialog", {.responsive = false, .page_dialog_open = true}, false},
        Asking{"AlreadyAsked", {.responsive = false, .question_shown = true}, false},
        Asking{"ProcessGone", {.process_running = false, .responsive = false}, false}),
    zeltir::test::CaseName());

// The rows below turn on moment and busy_limit, and their expected waits are worked out from these
// values.
constexpr shell::UnresponsivePageTimes kTimes{
    .ask_after = 2s, .ask_again = 10s, .moment = 1s, .busy_limit = 10s};

// look_again_in matters only in rows that wait; the 0ms in the others is a filler that is not
// compared.
struct Pending {
  const char* name;
  std::chrono::milliseconds waited;
  bool responsive;
  Action action;
  std::chrono::milliseconds look_again_in;
};

class PendingLoad : public testing::TestWithParam<Pending> {};

TEST_P(PendingLoad, EndsThePageOnlyWhenItIsHung) {
  const shell::PendingLoadStep step = shell::pending_load_step(GetParam().waited, GetParam().responsive, kTimes);
  EXPECT_EQ(step.action, GetParam().action);
  if (step.action == Action::Wait) {
    EXPECT_EQ(step.look_again_in, GetParam().look_again_in);
  }
}

// Within the moment responsiveness makes no difference: at 400ms both rows look again after the
// remaining 600ms. From then on a responsive page waits for the rest of the busy limit, 10s less
// 1500ms being 8500ms, while an unresponsive one is ended. Both limits are inclusive: exactly 1s
// ends an unresponsive page, exactly 10s a busy one.
INSTANTIATE_TEST_SUITE_P(
    Loads, PendingLoad,
    testing::Values(Pending{"WithinTheMoment", 400ms, true, Action::Wait, 600ms},
                    Pending{"WithinTheMomentUnresponsive", 400ms, false, Action::Wait, 600ms},
                    Pending{"BusyPastTheMoment", 1s, true, Action::Wait, 9s},
                    Pending{"BusyForASecondAndAHalf", 1500ms, true, Action::Wait, 8500ms},
                    Pending{"UnresponsivePastTheMoment", 1s, false, Action::EndPageAndLoad, 0ms},
                    Pending{"CalledUnresponsiveLater", 3200ms, false, Action::EndPageAndLoad, 0ms},
                    Pending{"BusyPastTheLimit", 10s, true, Action::EndPageAndLoad, 0ms}),
    zeltir::test::CaseName());

}  // namespace
