// When the application looks at a web process's memory again, and which
// reason an end of the process is given.
#include "shell/memory_watch.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/case_name.hpp"

namespace {

using std::chrono::milliseconds;
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kGiB = 1024 * kMiB;

struct Look {
  const char* name;
  std::uint64_t used;
  std::uint64_t limit;
  bool over_limit;
  milliseconds next;
};

class MemoryLooks : public testing::TestWithParam<Look> {};

// With 1 GiB a second as the fastest growth, 50 ms to 2 s between looks.
TEST_P(MemoryLooks, ComeAsOftenAsThePageCouldReachTheLimit) {
  const shell::MemoryLookTimes times{kGiB, milliseconds(50), milliseconds(2000)};
  const shell::MemoryLook look = shell::look_at_memory(GetParam().used, GetParam().limit, times);
  EXPECT_EQ(look.over_limit, GetParam().over_limit);
  EXPECT_EQ(look.next, GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MemoryLooks,
    testing::Values(Look{"IdlePageFarFromTheLimit", 100 * kMiB, 3 * kGiB, false, milliseconds(2000)},
                    Look{"OneSecondAway", 2 * kGiB, 3 * kGiB, false, milliseconds(1000)},
                    Look{"HalfASecondAway", 2 * kGiB + 512 * kMiB, 3 * kGiB, false, milliseconds(500)},
                    Look{"CloseToTheLimit", 3 * kGiB - kMiB, 3 * kGiB, false, milliseconds(50)},
                    Look{"AtTheLimit", 3 * kGiB, 3 * kGiB, true, milliseconds(50)},
                    Look{"PastTheLimit", 5 * kGiB, 3 * kGiB, true, milliseconds(50)},
                    // No overflow in the arithmetic for any number a machine could report.
                    Look{"HugeHeadroom", 0, UINT64_MAX, false, milliseconds(2000)}),
    zeltir::test::CaseName());

TEST(MemoryLooks, NoGrowthRateStillLooksAgain) {
  const shell::MemoryLook look = shell::look_at_memory(0, kGiB, {0, milliseconds(50), milliseconds(2000)});
  EXPECT_FALSE(look.over_limit);
  EXPECT_EQ(look.next, milliseconds(2000));
}

struct End {
  const char* name;
  shell::PageEnd reported;
  std::uint64_t kills_before;
  std::uint64_t kills_now;
  shell::PageEnd explained;
};

class PageEnds : public testing::TestWithParam<End> {};

TEST_P(PageEnds, ACrashWhileTheKernelEndedAProcessForMemoryIsTheMemoryLimit) {
  EXPECT_EQ(shell::explain_end(GetParam().reported, GetParam().kills_before, GetParam().kills_now),
            GetParam().explained);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PageEnds,
    testing::Values(End{"CrashAlone", shell::PageEnd::Crashed, 3, 3, shell::PageEnd::Crashed},
                    End{"CrashAfterAKernelKill", shell::PageEnd::Crashed, 3, 4, shell::PageEnd::MemoryLimit},
                    End{"OwnLimitStays", shell::PageEnd::MemoryLimit, 3, 3, shell::PageEnd::MemoryLimit},
                    End{"UserEndStays", shell::PageEnd::EndedByUser, 3, 4, shell::PageEnd::EndedByUser}),
    zeltir::test::CaseName());

}  // namespace
