// The session's end (SIGHUP, SIGTERM) and Ctrl+C in a terminal (SIGINT) end
// the application as its quit command does: the window's placement is written
// and the process ends with status 0. And no window-state file, whatever
// stands in its place, keeps the window from the screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_child_process.hpp"
#include "shell/window_state_file.hpp"
#include "shell/window_state_json.hpp"
#include "support/case_name.hpp"

namespace {

struct SignalCase {
  const char* name;
  int signal;
};

class EndeDurchSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(EndeDurchSignal, SpeichertDieFensterlageUndEndetMitStatusNull) {
  const auto folders = app_test::fresh_folder(std::string("signal-") + GetParam().name);
  auto app = app_test::ChildApplication::start(folders, app_test::free_port());
  ASSERT_TRUE(app);
  ASSERT_TRUE(app->window());

  ASSERT_TRUE(app->send_signal(GetParam().signal));

  const auto status = app->wait_for_exit();
  ASSERT_TRUE(status) << "still running";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  const auto text = shell::read_whole_file(app_test::window_state_file(folders));
  ASSERT_TRUE(text);
  const auto memory = shell::parse_window_state(*text);
  ASSERT_TRUE(memory) << *text;
  EXPECT_EQ(memory->count("main"), 1u) << *text;
}

INSTANTIATE_TEST_SUITE_P(Signale, EndeDurchSignal,
                         testing::Values(SignalCase{"Auflegen", SIGHUP}, SignalCase{"Unterbrechen", SIGINT},
                                         SignalCase{"Beenden", SIGTERM}),
                         zeltir::test::CaseName());

// What can stand in the state file's place. None stops the start: the window
// is shown, and the next quit writes a usable file where it can.
struct OddFile {
  const char* name;
  void (*make)(const std::filesystem::path& file);
  bool saved;  // a folder cannot be replaced by the file
};

class SeltsameZustandsdatei : public testing::TestWithParam<OddFile> {};

TEST_P(SeltsameZustandsdatei, DasFensterWirdGezeigtUndDasBeendenSpeichertEsSoWieGezeigt) {
  const auto folders = app_test::fresh_folder(std::string("zustand-") + GetParam().name);
  std::filesystem::create_directories(app_test::window_state_file(folders).parent_path());
  GetParam().make(app_test::window_state_file(folders));
  auto app = app_test::ChildApplication::start(folders, app_test::free_port());
  ASSERT_TRUE(app);
  ASSERT_TRUE(app->window()) << "no window is shown";

  ASSERT_TRUE(app->send_signal(SIGTERM));
  const auto status = app->wait_for_exit();
  ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  if (!GetParam().saved) return;
  const auto memory = shell::parse_window_state(shell::read_whole_file(app_test::window_state_file(folders)).value_or(""));
  ASSERT_TRUE(memory);
  EXPECT_TRUE(memory->at("main").visible);
}

INSTANTIATE_TEST_SUITE_P(
    Dateien, SeltsameZustandsdatei,
    testing::Values(OddFile{"Versteckt",
                            [](const std::filesystem::path& f) {
                              std::ofstream(f) << R"({"main":[900,700,40,30,0,0,false,false,true,false]})";
                            },
                            true},
                    OddFile{"Ordner", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                            false},
                    OddFile{"Fifo", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                            true},
                    OddFile{"LinkAufDevZero",
                            [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
                            true}),
    zeltir::test::CaseName());

}  // namespace
