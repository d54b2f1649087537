// The placement on GNOME's compositor with a 2560 × 1600 monitor at scale
// factor 2 (1280 × 800 logical pixels), which in mutter's default layout
// GTK reports as 2560 × 1600 at scale 2: the window, title bar included,
// fits on the screen at its first start, after a restart from maximized
// and leaving it, after maximizing and leaving it within a run, and from a
// state saved at scale 1, whose device pixels keep their meaning. The
// application runs as a child (app_child_process.hpp) that logs its window
// (support/window_state_log.hpp); keys come from the compositor's remote
// keyboard.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app_child_process.hpp"
#include "remote_keyboard.hpp"
#include "shell/window_state_file.hpp"
#include "shell/window_state_json.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;

constexpr int kBildschirmBreite = 1280;  // logical pixels
constexpr int kBildschirmHoehe = 800;

struct Zeile {
  bool maximiert = false;
  bool fokus = false;
  int breite = 0;
  int hoehe = 0;
};

std::optional<Zeile> letzte(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::string line;
  std::optional<Zeile> last;
  while (std::getline(in, line)) {
    Zeile z;
    int maximiert = 0, vollbild = 0, fokus = 0;
    if (std::sscanf(line.c_str(), "maximized=%d fullscreen=%d focused=%d size=%dx%d", &maximiert, &vollbild, &fokus,
                    &z.breite, &z.hoehe) == 5) {
      z.maximiert = maximiert != 0;
      z.fokus = fokus != 0;
      last = z;
    }
  }
  return last;
}

std::string text(const std::optional<Zeile>& z) {
  if (!z) return "(no line)";
  return std::string(z->maximiert ? "maximized " : "normal ") + std::to_string(z->breite) + "x" +
         std::to_string(z->hoehe);
}

std::optional<shell::WindowStateEntry> gemerkt(const std::filesystem::path& ordner) {
  const auto file = shell::read_whole_file(app_test::window_state_file(ordner));
  const auto memory = file ? shell::parse_window_state(*file) : std::nullopt;
  if (!memory || memory->count("main") == 0) return std::nullopt;
  return memory->at("main");
}

class Skalierung2 : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_test::remote_keyboard_ready());
    ordner_ = app_test::fresh_folder("skalierung");
    std::filesystem::create_directories(app_test::window_state_file(ordner_).parent_path());
    log_ = ordner_ / "window-states.log";
  }

  void gespeichert(const shell::WindowStateEntry& entry) {
    std::ofstream(app_test::window_state_file(ordner_)) << shell::format_window_state({{"main", entry}});
  }

  std::unique_ptr<app_test::ChildApplication> starten() {
    std::filesystem::remove(log_);
    return app_test::ChildApplication::start(ordner_, app_test::free_port(),
                                             {{"ZELTIR_TEST_WINDOW_LOG", log_.string()}});
  }

  // Waits until the window has the focus in that state (in either without
  // one) and has been still for a moment; its last line then.
  std::optional<Zeile> ruhig(std::optional<bool> maximiert) {
    std::optional<Zeile> z;
    std::optional<Zeile> vorher;
    window_test::spin_until(
        [&] {
          vorher = z;
          z = letzte(log_);
          window_test::spin_for(300ms);
          return z && z->fokus && (!maximiert || z->maximiert == *maximiert) && vorher && vorher->breite == z->breite &&
                 vorher->hoehe == z->hoehe;
        },
        20s);
    return z;
  }

  void passt(const std::optional<Zeile>& z) {
    ASSERT_TRUE(z);
    EXPECT_LE(z->breite, kBildschirmBreite) << text(z);
    EXPECT_LE(z->hoehe, kBildschirmHoehe) << text(z);
  }

  void beenden(app_test::ChildApplication& anwendung) {
    ASSERT_TRUE(app_test::remote_keys("ctrl+q"));
    const auto status = anwendung.wait_for_exit();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  }

  std::filesystem::path ordner_;
  std::filesystem::path log_;
};

// Nearly as large as the screen, the first size is one the compositor
// maximizes by itself (as it does any window that covers most of the work
// area); the size it leaves maximized for fits.
TEST_F(Skalierung2, ErsterStartUndNeustartNachMaximiertPassen) {
  {
    auto anwendung = starten();
    ASSERT_TRUE(anwendung);
    const auto z = ruhig(std::nullopt);
    passt(z);
    if (!z->maximiert) {
      ASSERT_TRUE(app_test::remote_keys("alt+F10"));  // the compositor's key
      ASSERT_TRUE(ruhig(true));
    }
    beenden(*anwendung);
  }
  // Saved in device pixels, as the file always counts them.
  const auto entry = gemerkt(ordner_);
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->maximized);
  EXPECT_LE(entry->width, static_cast<std::uint32_t>(kBildschirmBreite * 2));
  EXPECT_LE(entry->height, static_cast<std::uint32_t>(kBildschirmHoehe * 2));

  auto anwendung = starten();
  ASSERT_TRUE(anwendung);
  ASSERT_TRUE(ruhig(true));
  ASSERT_TRUE(app_test::remote_keys("super+Down"));
  const auto verlassen = ruhig(false);
  passt(verlassen);
  EXPECT_EQ(verlassen->breite * 2, static_cast<int>(entry->width)) << text(verlassen);
  ASSERT_TRUE(app_test::remote_keys("alt+F10"));
  ASSERT_TRUE(ruhig(true));
  ASSERT_TRUE(app_test::remote_keys("alt+F10"));
  const auto wieder = ruhig(false);
  passt(wieder);
  EXPECT_EQ(wieder->breite, verlassen->breite) << text(wieder);
  EXPECT_EQ(wieder->hoehe, verlassen->hoehe) << text(wieder);
  beenden(*anwendung);
}

// A state saved too large for this screen (a maximized run before the fit
// counted the right pixels) comes back within it.
TEST_F(Skalierung2, ZuGrossGespeichertKommtPassendZurueck) {
  shell::WindowStateEntry entry;
  entry.width = 2360;
  entry.height = 1652;
  entry.maximized = true;
  gespeichert(entry);
  auto anwendung = starten();
  ASSERT_TRUE(anwendung);
  ASSERT_TRUE(ruhig(true));
  ASSERT_TRUE(app_test::remote_keys("super+Down"));
  const auto z = ruhig(false);
  passt(z);
  EXPECT_EQ(z->breite, 1180) << text(z);
  beenden(*anwendung);
}

// Saved at scale 1: the same device pixels, half as many logical ones.
TEST_F(Skalierung2, VonSkalierung1GespeichertBehaeltSeineGeraetepixel) {
  shell::WindowStateEntry entry;
  entry.width = 1200;
  entry.height = 1300;
  gespeichert(entry);
  auto anwendung = starten();
  ASSERT_TRUE(anwendung);
  const auto z = ruhig(false);
  passt(z);
  EXPECT_EQ(z->breite, 600) << text(z);
  beenden(*anwendung);
}

}  // namespace
