// The kill loop: a process saving the window state over and over is killed
// at random moments, hundreds of times. After every kill the file holds one
// whole save, the old one or the new one; the temporary files that killed
// saves leave are gone after the next save that completes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "shell/window_state.hpp"
#include "shell/window_state_json.hpp"
#include "support/temp_folder.hpp"
#include "fake_placed_window.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using fake_shell::FakeMonitors;
using fake_shell::FakePlacedWindow;

constexpr PhysicalPoint kOldPlace{100, 80};
constexpr PhysicalPoint kNewPlace{640, 480};

class WindowStateKillLoop : public ::testing::Test {
 protected:
  fs::path file() const { return temp_.path() / ".window-state.json"; }

  std::string file_text() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  int temporary_files() const {
    int count = 0;
    for (const auto& f : fs::directory_iterator(temp_.path())) count += f.path().extension() == ".tmp";
    return count;
  }

  // The place a whole save wrote, or nothing when the file is not one.
  std::optional<PhysicalPoint> saved_place() const {
    const auto memory = parse_window_state(file_text());
    if (!memory || memory->size() != 1 || memory->count("main") == 0) return std::nullopt;
    return PhysicalPoint{memory->at("main").x, memory->at("main").y};
  }

  // A start that saves the window at the two places in turn until it is killed.
  [[noreturn]] void save_forever() const {
    WindowStateStore store(file(), kAllProperties);
    FakePlacedWindow window;
    (void)store.restore("main", window, FakeMonitors{});  // the saves are what is under test
    for (unsigned long round = 0;; ++round) {
      window.frame = round % 2 == 0 ? kNewPlace : kOldPlace;
      (void)store.save([&](std::string_view) -> PlacedWindow* { return &window; });
    }
  }

  // One save that runs to its end, with the window at `place`.
  void save_once(PhysicalPoint place) const {
    WindowStateStore store(file(), kAllProperties);
    FakePlacedWindow window;
    (void)store.restore("main", window, FakeMonitors{});  // the saves are what is under test
    window.frame = place;
    ASSERT_TRUE(store.save([&](std::string_view) -> PlacedWindow* { return &window; }));
  }

  zeltir::test::TempFolder temp_{"window-state-kill"};
};

TEST_F(WindowStateKillLoop, EveryKillLeavesTheOldOrTheNewFileAndTheNextSaveRemovesWhatItLeft) {
  save_once(kOldPlace);
  std::mt19937 random(20261220);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  int kills_with_leftovers = 0;
  for (int kill = 0; kill < 300; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever();
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto place = saved_place();
    ASSERT_TRUE(place == kOldPlace || place == kNewPlace) << "kill " << kill << ": " << file_text();
    kills_with_leftovers += temporary_files() > 0;
  }
  // Otherwise no kill came between the creation and the rename of a temporary file.
  EXPECT_GT(kills_with_leftovers, 0);

  save_once(kNewPlace);
  EXPECT_EQ(temporary_files(), 0);
  EXPECT_EQ(saved_place(), kNewPlace);
}

}  // namespace
}  // namespace shell
