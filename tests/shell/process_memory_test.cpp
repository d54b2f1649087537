// What /proc tells of processes: the engine's processes below ours, their
// own memory, and the kernel's out-of-memory kills.
#include "shell/process_memory.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "support/case_name.hpp"

namespace {

struct Statm {
  const char* name;
  const char* text;
  std::optional<std::uint64_t> own;
};

class OwnResidentMemory : public testing::TestWithParam<Statm> {};

// Resident pages less the shared ones, at 4 KiB a page.
TEST_P(OwnResidentMemory, IsResidentLessShared) {
  EXPECT_EQ(shell::own_resident_bytes_of_statm(GetParam().text, 4096), GetParam().own);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OwnResidentMemory,
    testing::Values(Statm{"Usual", "1204816 62210 30210 3 0 109838 0\n", std::uint64_t{32000} * 4096},
                    Statm{"AllShared", "100 50 50 1 0 10 0\n", 0},
                    Statm{"MoreSharedThanResident", "100 50 60 1 0 10 0\n", 0},  // never wraps around
                    Statm{"Empty", "", std::nullopt},  // the process has ended
                    Statm{"Garbage", "eins zwei drei", std::nullopt},
                    Statm{"CutShort", "100 50", std::nullopt},
                    Statm{"NotANumber", "100 50x 10 1 0 10 0\n", std::nullopt}),
    zeltir::test::CaseName());

TEST(OwnResidentMemory, OfThisProcessIsSomethingAndOfNoProcessNothing) {
  EXPECT_GT(shell::OwnResidentMemory(getpid()).bytes().value_or(0), 0U);
  EXPECT_EQ(shell::OwnResidentMemory(-1).bytes(), std::nullopt);
}

// Once a process has ended it reads as nothing, even when a new process
// has its pid meanwhile.
TEST(OwnResidentMemory, OfAnEndedProcessIsNothing) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pause();
    _exit(0);
  }
  shell::OwnResidentMemory memory(child);
  EXPECT_TRUE(memory.bytes().has_value());
  shell::OwnResidentMemory moved = std::move(memory);
  EXPECT_EQ(memory.bytes(), std::nullopt);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_EQ(moved.bytes(), std::nullopt);
}

TEST(OomKills, AreReadFromTheirLine) {
  EXPECT_EQ(shell::oom_kills_of_vmstat("pgfault 123\noom_kill 7\nnuma_hit 1\n"), 7U);
  EXPECT_EQ(shell::oom_kills_of_vmstat("oom_kill_other 9\npgfault 1\n"), 0U);
  EXPECT_EQ(shell::oom_kills_of_vmstat(""), 0U);
}

// A grandchild named like an engine process is found below this process,
// through its parent; the parent, named otherwise, is not.
TEST(ProcessesBelow, FindsDescendantsByName) {
  const pid_t parent = fork();
  ASSERT_GE(parent, 0);
  if (parent == 0) {
    prctl(PR_SET_NAME, "zeltir-helfer");
    if (fork() == 0) {
      prctl(PR_SET_NAME, "zeltir-probe");
      pause();
      _exit(0);
    }
    pause();
    _exit(0);
  }
  std::vector<pid_t> found;
  for (int tries = 0; tries < 200 && found.empty(); ++tries) {
    found = shell::processes_named_below(getpid(), "zeltir-probe");
    if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(found.size(), 1U);
  EXPECT_TRUE(shell::processes_named_below(getpid(), "zeltir-fehlt").empty());
  for (pid_t pid : found) kill(pid, SIGKILL);
  kill(parent, SIGKILL);
  waitpid(parent, nullptr, 0);
}

}  // namespace
