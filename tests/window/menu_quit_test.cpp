// Quitting ("ZELTIR HUB beenden", Ctrl+Q) and closing the window ("Fenster
// schließen", Ctrl+W) end the application's process normally, and the window's
// placement is written on the way out. The application runs as a process of
// its own here, so that it can end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <ostream>
#include <string>

#include "app_child_process.hpp"
#include "shell/window_state_file.hpp"
#include "shell/window_state_json.hpp"
#include "support/case_name.hpp"

namespace {

struct Ende {
  std::string name;
  std::string tasten;  // as xdotool names them
};

void PrintTo(const Ende& ende, std::ostream* out) { *out << ende.tasten; }

class Beenden : public testing::TestWithParam<Ende> {};

TEST_P(Beenden, EndetMitStatusNullUndSchreibtDieFensterlage) {
  const auto ordner = app_test::fresh_folder("beenden");
  auto anwendung = app_test::ChildApplication::start(ordner, app_test::free_port());
  ASSERT_TRUE(anwendung);
  ASSERT_TRUE(anwendung->window());

  ASSERT_TRUE(anwendung->press(GetParam().tasten));

  const auto status = anwendung->wait_for_exit();
  ASSERT_TRUE(status) << "still running";
  ASSERT_TRUE(WIFEXITED(*status)) << "status " << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  const auto datei = app_test::window_state_file(ordner);
  const auto text = shell::read_whole_file(datei);
  ASSERT_TRUE(text) << datei;
  const auto gemerkt = shell::parse_window_state(*text);
  ASSERT_TRUE(gemerkt) << *text;
  EXPECT_EQ(gemerkt->count("main"), 1u) << *text;
}

INSTANTIATE_TEST_SUITE_P(Wege, Beenden,
                         testing::Values(Ende{"Beenden", "ctrl+q"}, Ende{"FensterSchliessen", "ctrl+w"}),
                         zeltir::test::CaseName());

}  // namespace
