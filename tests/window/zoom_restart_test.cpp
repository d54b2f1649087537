// The zoom level outlives the run: it is written beside the window state when
// the application ends (only once the user has changed it), and the next
// start begins there. Quitting stays as it is: at once, status 0, the window
// state written. The application runs as processes of its own here.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app_child_process.hpp"
#include "shell/window_state_file.hpp"

namespace {

// One run: starts, presses the keys in order, quits with Ctrl+Q; true when
// it ended with status 0.
bool lauf(const std::filesystem::path& ordner, std::uint16_t port, const std::vector<std::string>& tasten) {
  auto anwendung = app_test::ChildApplication::start(ordner, port);
  if (!anwendung || !anwendung->window()) return false;
  for (const std::string& t : tasten) {
    if (!anwendung->press(t)) return false;
  }
  if (!anwendung->press("ctrl+q")) return false;
  const auto status = anwendung->wait_for_exit();
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

TEST(ZoomUeberDenNeustart, WirdGemerktUndBeimNaechstenStartFortgesetzt) {
  const auto ordner = app_test::fresh_folder("zoom");
  const auto port = app_test::free_port();
  const auto datei = app_test::application_folder(ordner) / ".zoom-level";

  ASSERT_TRUE(lauf(ordner, port, {"ctrl+plus", "ctrl+plus"}));
  EXPECT_EQ(shell::read_whole_file(datei), "120\n");
  EXPECT_TRUE(std::filesystem::exists(app_test::window_state_file(ordner)));

  // One more step from where the last run ended.
  ASSERT_TRUE(lauf(ordner, port, {"ctrl+plus"}));
  EXPECT_EQ(shell::read_whole_file(datei), "133\n");

  ASSERT_TRUE(lauf(ordner, port, {"ctrl+0"}));
  EXPECT_EQ(shell::read_whole_file(datei), "100\n");
}

TEST(ZoomUeberDenNeustart, OhneAenderungEntstehtKeineDatei) {
  const auto ordner = app_test::fresh_folder("ohne-zoom");
  ASSERT_TRUE(lauf(ordner, app_test::free_port(), {}));
  EXPECT_FALSE(std::filesystem::exists(app_test::application_folder(ordner) / ".zoom-level"));
  EXPECT_TRUE(std::filesystem::exists(app_test::window_state_file(ordner)));
}

// A file that holds no level is not a reason to fail: the run starts at 100 %
// and writes its own level at the end.
TEST(ZoomUeberDenNeustart, EineUnbrauchbareDateiGiltAlsHundertProzent) {
  const auto ordner = app_test::fresh_folder("kaputt");
  std::filesystem::create_directories(app_test::application_folder(ordner));
  const auto datei = app_test::application_folder(ordner) / ".zoom-level";
  std::ofstream(datei) << "groß\n";
  ASSERT_TRUE(lauf(ordner, app_test::free_port(), {"ctrl+plus"}));
  EXPECT_EQ(shell::read_whole_file(datei), "110\n");
}

// Nor a FIFO in its place: the start does not wait for a writer.
TEST(ZoomUeberDenNeustart, EinFifoStattDerDateiHaeltDenStartNichtAuf) {
  const auto ordner = app_test::fresh_folder("fifo");
  std::filesystem::create_directories(app_test::application_folder(ordner));
  const auto datei = app_test::application_folder(ordner) / ".zoom-level";
  ASSERT_EQ(mkfifo(datei.c_str(), 0600), 0);
  ASSERT_TRUE(lauf(ordner, app_test::free_port(), {"ctrl+minus"}));
  EXPECT_EQ(shell::read_whole_file(datei), "90\n");
}

}  // namespace
