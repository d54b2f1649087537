// The web process's memory limit for machines of every size.
#include "shell/web_process_memory.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/case_name.hpp"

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

}  // namespace
