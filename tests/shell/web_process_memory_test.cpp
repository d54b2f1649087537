// The web process's memory limit for machines of every size.
#include "shell/web_process_memory.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "support/case_name.hpp"
#include "support/temp_folder.hpp"

namespace {

constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;

struct Machine {
  const char* name;
  std::uint64_t physical_bytes;
  std::uint64_t limit_mib;
};

class WebProcessMemoryLimit : public testing::TestWithParam<Machine> {};

TEST_P(WebProcessMemoryLimit, IsAShareOfTheMachineWithinItsBounds) {
  EXPECT_EQ(shell::web_process_memory_limit_mib(GetParam().physical_bytes), GetParam().limit_mib);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, WebProcessMemoryLimit,
    testing::Values(Machine{"Unknown", 0, 3072},  // as the engine's own default would be
                    Machine{"OneGiB", 1 * kGiB, 512},        // half, not the floor: the floor would take it all
                    Machine{"TwoGiB", 2 * kGiB, 1024},       // the floor is half
                    Machine{"FourGiB", 4 * kGiB, 1024},      // a quarter is the floor
                    Machine{"EightGiB", 8 * kGiB, 2048},     // a quarter
                    Machine{"TwelveGiB", 12 * kGiB, 3072},   // a quarter is the ceiling
                    Machine{"SixtyFourGiB", 64 * kGiB, 3072},  // the ceiling
                    Machine{"TinyBoard", 3 * 1024 * 1024, 1}),  // never nothing
    zeltir::test::CaseName());

// A bound of the session's control group halves the machine's share where
// it is tighter: the application and its other processes live in it too.
TEST(WebProcessMemoryLimit, StaysBelowTheControlGroupsBound) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  EXPECT_EQ(shell::web_process_memory_limit_bytes(64 * kGiB, std::nullopt), 3072 * kMiB);
  EXPECT_EQ(shell::web_process_memory_limit_bytes(64 * kGiB, 1536 * kMiB), 768 * kMiB);
  EXPECT_EQ(shell::web_process_memory_limit_bytes(64 * kGiB, 16 * kGiB), 3072 * kMiB);  // the share is tighter
  EXPECT_EQ(shell::web_process_memory_limit_bytes(64 * kGiB, 1024), kMiB);              // never nothing
}

class ControlGroupBound : public testing::Test {
 protected:
  zeltir::test::TempFolder root;

  void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories((root.path() / file).parent_path());
    std::ofstream(root.path() / file) << text << "\n";
  }
};

// The tightest of the group's own bounds and those of the groups above it.
TEST_F(ControlGroupBound, VersionTwoTakesMaxAndHighUpTheTree) {
  write("user.slice/memory.max", "max");
  write("user.slice/memory.high", "8589934592");
  write("user.slice/app.scope/memory.max", "3221225472");
  write("user.slice/app.scope/memory.high", "max");
  EXPECT_EQ(shell::control_group_memory_bound("0::/user.slice/app.scope\n", root.path()), 3221225472U);
  write("user.slice/memory.high", "1610612736");
  EXPECT_EQ(shell::control_group_memory_bound("0::/user.slice/app.scope\n", root.path()), 1610612736U);
}

TEST_F(ControlGroupBound, VersionOneReadsTheMemoryController) {
  write("memory/container/memory.limit_in_bytes", "2147483648");
  write("memory/container/job/memory.limit_in_bytes", "9223372036854771712");  // v1's "no limit"
  EXPECT_EQ(shell::control_group_memory_bound("5:cpu,cpuacct:/other\n4:memory:/container/job\n1:name=systemd:/\n",
                                              root.path()),
            2147483648U);
}

TEST_F(ControlGroupBound, NoneWhereNothingIsBoundOrTheTextMakesNoSense) {
  write("memory.max", "max");
  write("app/memory.max", "max");
  for (const char* text : {"0::/app\n", "", "garbage", "0::relative\n", "3:cpu:/app\n", "0::/missing/group\n"}) {
    EXPECT_EQ(shell::control_group_memory_bound(text, root.path()), std::nullopt) << text;
  }
}

}  // namespace
