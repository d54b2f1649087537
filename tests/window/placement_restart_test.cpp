// The placement across restarts of the application itself, on GNOME's
// compositor: each run starts maximized or full screen from the saved file,
// leaves the state through the compositor's key or the window's own, enters
// it again and ends with Ctrl+Q. However many runs there were, leaving gives
// back the saved size, and the file keeps both the size and the state. Keys
// come from the compositor's remote-desktop keyboard (remote_keyboard.hpp);
// the child logs its window states (support/window_state_log.hpp).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app_child_process.hpp"
#include "remote_keyboard.hpp"
#include "shell/window_state_file.hpp"
#include "shell/window_state_json.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;

struct Zustand {
  const char* name;
  bool shell::WindowStateEntry::*flag;
  const char* log_name;  // as the child's log names it
  const char* keys;      // that leave and enter it
};

void PrintTo(const Zustand& zustand, std::ostream* out) { *out << zustand.name; }

constexpr std::uint32_t kBreite = 900;
constexpr std::uint32_t kHoehe = 600;

std::optional<shell::WindowStateEntry> gemerkt(const std::filesystem::path& ordner) {
  const auto text = shell::read_whole_file(app_test::window_state_file(ordner));
  const auto memory = text ? shell::parse_window_state(*text) : std::nullopt;
  if (!memory || memory->count("main") == 0) return std::nullopt;
  return memory->at("main");
}

std::string letzte_zeile(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::string line;
  std::string last;
  while (std::getline(in, line)) last = line;
  return last;
}

// The child's window has reached the state (on or off) and has the focus.
bool ist(const std::filesystem::path& log, const Zustand& zustand, bool an) {
  const std::string line = letzte_zeile(log);
  return line.find(std::string(zustand.log_name) + "=" + (an ? "1" : "0")) != std::string::npos &&
         line.find("focused=1") != std::string::npos;
}

class PlatzierungUeberNeustarts : public testing::TestWithParam<Zustand> {
 protected:
  void SetUp() override { ASSERT_TRUE(app_test::remote_keyboard_ready()); }
};

TEST_P(PlatzierungUeberNeustarts, VerlassenGibtJedesMalDieGemerkteGroesse) {
  const Zustand& zustand = GetParam();
  const auto ordner = app_test::fresh_folder("neustarts");
  std::filesystem::create_directories(app_test::window_state_file(ordner).parent_path());
  shell::WindowStateEntry anfang;
  anfang.width = kBreite;
  anfang.height = kHoehe;
  anfang.*zustand.flag = true;
  std::ofstream(app_test::window_state_file(ordner)) << shell::format_window_state({{"main", anfang}});
  const auto port = app_test::free_port();
  const auto log = ordner / "window-states.log";

  for (int lauf = 1; lauf <= 3; ++lauf) {
    SCOPED_TRACE("run " + std::to_string(lauf));
    std::filesystem::remove(log);
    auto anwendung =
        app_test::ChildApplication::start(ordner, port, {{"ZELTIR_TEST_WINDOW_LOG", log.string()}});
    ASSERT_TRUE(anwendung);
    ASSERT_TRUE(window_test::spin_until([&] { return ist(log, zustand, true); }, 20s)) << letzte_zeile(log);

    ASSERT_TRUE(app_test::remote_keys(zustand.keys));
    ASSERT_TRUE(window_test::spin_until([&] { return ist(log, zustand, false); })) << letzte_zeile(log);
    // Written once the new size has settled.
    std::optional<shell::WindowStateEntry> verlassen;
    ASSERT_TRUE(window_test::spin_until([&] {
      verlassen = gemerkt(ordner);
      return verlassen && !(*verlassen.*zustand.flag);
    })) << shell::read_whole_file(app_test::window_state_file(ordner)).value_or("(no file)");
    std::cout << zustand.name << ", run " << lauf << ": left at " << verlassen->width << "x" << verlassen->height
              << "\n";
    EXPECT_NEAR(verlassen->width, kBreite, 2);
    EXPECT_NEAR(verlassen->height, kHoehe, 2);

    ASSERT_TRUE(app_test::remote_keys(zustand.keys));
    ASSERT_TRUE(window_test::spin_until([&] { return ist(log, zustand, true); })) << letzte_zeile(log);
    ASSERT_TRUE(app_test::remote_keys("ctrl+q"));
    const auto status = anwendung->wait_for_exit();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

    const auto am_ende = gemerkt(ordner);
    ASSERT_TRUE(am_ende);
    EXPECT_TRUE(*am_ende.*zustand.flag);
    EXPECT_NEAR(am_ende->width, kBreite, 2);
    EXPECT_NEAR(am_ende->height, kHoehe, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Zustaende, PlatzierungUeberNeustarts,
                         testing::Values(Zustand{"Maximiert", &shell::WindowStateEntry::maximized, "maximized",
                                                 "alt+F10"},  // the compositor's key
                                         Zustand{"Vollbild", &shell::WindowStateEntry::fullscreen, "fullscreen",
                                                 "F11"}),  // the window's own
                         zeltir::test::CaseName());

}  // namespace
