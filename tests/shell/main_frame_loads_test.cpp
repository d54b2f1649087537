/*
 * Replays sequences of web view events against the tracker of main frame loads and checks two
 * things after each event: the report meant for the hook and the address counted as shown. The
 * shown address changes only at a commit, while a started or failed load leaves it alone. Each
 * sequence runs as its own test with a new tracker, because the result of an event depends on
 * those before it.
 */
#include "shell/main_frame_loads.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_name.hpp"

namespace {

using shell::LoadFailure;

// One event of the web view, and what the tracker makes of it: the report
// for the hook ("" for none, else "<event> <address>") and the shown address
// after it ("" for none).
struct Step {
  enum Kind { Started, Committed, Failed, Finished } kind;
  std::string_view address;  // Committed and Failed; "" for one that does not parse
  // Matters for Failed steps only; the other rows pass {} here, which the replay never reads.
  LoadFailure failure = LoadFailure::Transport;
  std::string_view report;
  std::string_view shown;
};

struct Sequence {
  std::string_view name;
  std::vector<Step> steps;
};

// GoogleTest finds this overload by its name and prints the sequence's name with a failing
// parameter instead of its raw bytes.
void PrintTo(const Sequence& s, std::ostream* out) { *out << s.name; }

// Turns a report into one string, so that a step can state event and address together and a
// missing report compares equal to "".
std::string text(const std::optional<shell::PageLoadReport>& report) {
  if (!report) return "";
  // The event's numeric value is the index here, so the order must match that of the enum. A new
  // event needs a name at the same place, or the lookup names the wrong event or reads past the
  // end.
  constexpr std::string_view names[] = {"started", "finished", "failed", "certificate"};
  return std::string(names[static_cast<int>(report->event)]) + " " + report->address.href();
}

class ShownPage : public testing::TestWithParam<Sequence> {};

TEST_P(ShownPage, IsTheLastLoadThatCommitted) {
  shell::MainFrameLoads loads;
  // Before any event there is no shown page, not even an empty address.
  EXPECT_EQ(loads.shown_address(), std::nullopt);
  int n = 0;
  for (const Step& step : GetParam().steps) {
    ++n;
    // Parsed for every step, though only Committed and Failed use it. An empty text gives no
    // address, which is how a row plays an address that does not parse.
    const auto address = url::parse_optional(step.address);
    // Stays empty for Started, the one call here that yields no report.
    std::optional<shell::PageLoadReport> report;
    switch (step.kind) {
      case Step::Started: loads.started(); break;
      case Step::Committed: report = loads.committed(address); break;
      case Step::Failed: report = loads.failed(address, step.failure); break;
      case Step::Finished: report = loads.finished(); break;
    }
    // The step number counts from 1 and points to the row of the sequence that went wrong. The
    // checks do not stop the test, so later steps still run.
    EXPECT_EQ(text(report), step.report) << "step " << n;
    const auto& shown = loads.shown_address();
    EXPECT_EQ(shown ? shown->href() : "", step.shown) << "step " << n;
  }
}

constexpr std::string_view kA = "https://p.example/a";
constexpr std::string_view kB = "https://p.example/b?x=1";

// A failed load still ends with Finished, and that event must stay silent. In the link sequence,
// /b fails over its certificate: the report names /b, the shown address stays /a, and the Finished
// after it reports nothing. Only the later commit of /b moves the shown address. A commit without
// a readable address clears it instead of keeping the old page.
INSTANTIATE_TEST_SUITE_P(
    Loads, ShownPage,
    testing::Values(
        Sequence{"APageThatLoads",
                 {{Step::Started, "", {}, "", ""},
                  {Step::Committed, kA, {}, "started https://p.example/a", kA},
                  {Step::Finished, "", {}, "finished https://p.example/a", kA}}},
        // The first load never answers: no page is shown, however long it takes.
        Sequence{"AFirstLoadThatHangsShowsNothing", {{Step::Started, "", {}, "", ""}}},
        Sequence{"AFirstLoadThatFailsShowsNothing",
                 {{Step::Started, "", {}, "", ""},
                  {Step::Failed, kA, LoadFailure::Transport, "failed https://p.example/a", ""},
                  {Step::Finished, "", {}, "", ""}}},
        Sequence{"ALinkUnderWayLeavesTheOldPage",
                 {{Step::Started, "", {}, "", ""},
                  {Step::Committed, kA, {}, "started https://p.example/a", kA},
                  {Step::Finished, "", {}, "finished https://p.example/a", kA},
                  {Step::Started, "", {}, "", kA},
                  {Step::Failed, kB, LoadFailure::Certificate, "certificate https://p.example/b?x=1", kA},
                  {Step::Finished, "", {}, "", kA},
                  {Step::Started, "", {}, "", kA},
                  {Step::Committed, kB, {}, "started https://p.example/b?x=1", kB}}},
        // Replaced by another navigation or taken over by a download: nothing to tell.
        Sequence{"AStoppedLoadIsNoFailure",
                 {{Step::Started, "", {}, "", ""},
                  {Step::Committed, kA, {}, "started https://p.example/a", kA},
                  {Step::Finished, "", {}, "finished https://p.example/a", kA},
                  {Step::Started, "", {}, "", kA},
                  {Step::Failed, kB, LoadFailure::Stopped, "", kA},
                  {Step::Finished, "", {}, "", kA}}},
        // A page broken off after its commit is shown, but it did not finish.
        Sequence{"AFailureAfterTheCommit",
                 {{Step::Started, "", {}, "", ""},
                  {Step::Committed, kA, {}, "started https://p.example/a", kA},
                  {Step::Failed, kA, LoadFailure::Transport, "failed https://p.example/a", kA},
                  {Step::Finished, "", {}, "", kA},
                  {Step::Started, "", {}, "", kA},
                  {Step::Committed, kB, {}, "started https://p.example/b?x=1", kB},
                  {Step::Finished, "", {}, "finished https://p.example/b?x=1", kB}}},
        Sequence{"ACommitWithAnAddressThatDoesNotParseShowsNothing",
                 {{Step::Started, "", {}, "", ""},
                  {Step::Committed, kA, {}, "started https://p.example/a", kA},
                  {Step::Finished, "", {}, "finished https://p.example/a", kA},
                  {Step::Started, "", {}, "", kA},
                  {Step::Committed, "", {}, "", ""},
                  {Step::Finished, "", {}, "", ""},
                  {Step::Started, "", {}, "", ""},
                  {Step::Failed, "", LoadFailure::Transport, "", ""}}},
        // A finish without a commit of its own is not the old page's.
        Sequence{"AFinishWithoutACommitReportsNothing",
                 {{Step::Started, "", {}, "", ""},
                  {Step::Committed, kA, {}, "started https://p.example/a", kA},
                  {Step::Finished, "", {}, "finished https://p.example/a", kA},
                  {Step::Started, "", {}, "", kA},
                  {Step::Finished, "", {}, "", kA}}}),
    zeltir::test::CaseName{});

}  // namespace
