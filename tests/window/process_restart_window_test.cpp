// Web processes that die as soon as they start never take the application
// with them: after an end the window explains it without a web process, and
// a new one starts only when the user asks, later with each quick end.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app_window.hpp"
#include "page_end_notice.hpp"
#include "processes.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using window_test::portal;
using Clock = std::chrono::steady_clock;

constexpr const char* kCrashed = "Die Seite wurde unerwartet beendet.";

// The window's web process that runs, other than `killed` (on a busy
// machine a killed process takes a while to finish its exit); 0 for none.
pid_t running_web_process(pid_t killed = 0) {
  for (pid_t process : app_test::web_processes_below(getpid())) {
    if (process != killed && app_test::running(process)) return process;
  }
  return 0;
}

bool explains_crash() {
  return window_test::spin_until([] {
    const auto notice = app_test::page_end_notice();
    return notice && notice->text == kCrashed;
  });
}

// Kills every web process below the application the moment it shows in
// /proc, from a thread of its own: the main loop may be inside the engine's
// launch, where the killed process would be read.
class Killer {
 public:
  Killer()
      : before_(as_set(app_test::web_processes_below(getpid()))), thread_([this] {
          std::set<pid_t> killed;
          while (!stop_) {
            for (pid_t process : app_test::web_processes_below(getpid())) {
              if (!killed.insert(process).second || kill(process, SIGKILL) != 0) continue;
              if (!before_.contains(process)) ++started_;
            }
          }
        }) {}
  ~Killer() {
    stop_ = true;
    thread_.join();
  }
  // How many processes it killed that started after it did.
  int started() const { return started_; }

 private:
  static std::set<pid_t> as_set(const std::vector<pid_t>& processes) { return {processes.begin(), processes.end()}; }

  const std::set<pid_t> before_;
  std::atomic<bool> stop_{false};
  std::atomic<int> started_{0};
  std::thread thread_;
};

TEST(NeuerProzess, KeinerStartetVonSelbstWennJederSofortStirbt) {
  portal().add_page("/konto", "<!DOCTYPE html><title>Konto</title><p>Ihr Konto");
  const std::string konto = portal().url("/konto");
  ASSERT_TRUE(app_test::open_page(konto));
  {
    const Killer killer;
    ASSERT_TRUE(explains_crash());
    window_test::spin_for(3s);  // time for any start of our own, which the killer would end
    EXPECT_EQ(killer.started(), 0);
  }
  EXPECT_TRUE(app_test::web_processes_below(getpid()).empty());
  EXPECT_EQ(app_test::current_address(), konto);

  // The user's own reload starts the next one.
  const unsigned loads = app_test::finished_loads();
  ASSERT_NE(app_test::page_end_button(), nullptr);
  gtk_button_clicked(app_test::page_end_button());
  EXPECT_TRUE(app_test::wait_for_page(konto, loads));
  EXPECT_FALSE(app_test::page_end_notice());
}

// Each process of the window dies a moment after its page has shown; the
// user asks for the page again at once each time.
struct Round {
  std::chrono::milliseconds least_wait;  // from the end to the next start
};

struct QuickEnds {
  const char* name;
  std::vector<Round> rounds;
};

class NeuerProzessNachSchnellenEnden : public testing::TestWithParam<QuickEnds> {};

TEST_P(NeuerProzessNachSchnellenEnden, StartetImmerSpaeter) {
  app_test::use_page_times({}, {.quick_end = 20s, .first_wait = 600ms, .longest_wait = 1200ms});
  portal().add_page("/bericht", "<!DOCTYPE html><title>Bericht</title><p>Bericht");
  const std::string bericht = portal().url("/bericht");
  ASSERT_TRUE(app_test::open_page(bericht));
  for (const Round& round : GetParam().rounds) {
    const pid_t page = running_web_process();
    ASSERT_NE(page, 0);
    ASSERT_EQ(kill(page, SIGKILL), 0);
    const auto ended = Clock::now();
    ASSERT_TRUE(explains_crash());
    window_test::press_key(app_test::main_window(), GDK_KEY_F5);
    if (round.least_wait > 0ms) {
      EXPECT_FALSE(app_test::page_end_notice()->button_sensitive);
    }
    const unsigned loads = app_test::finished_loads();
    ASSERT_TRUE(window_test::spin_until([&] { return running_web_process(page) != 0; }));
    const auto waited = Clock::now() - ended;
    std::printf("next process %lld ms after the end\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
    EXPECT_GE(waited, round.least_wait);
    ASSERT_TRUE(app_test::wait_for_page(bericht, loads));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runden, NeuerProzessNachSchnellenEnden,
    testing::Values(
        // The page's own process lived long: its end is no quick one.
        QuickEnds{"NachLangemLeben", {{0ms}}},
        QuickEnds{"WachsendBisZumLaengsten", {{0ms}, {600ms}, {1200ms}, {1200ms}}}),
    zeltir::test::CaseName());

// Steps back and forward after an end wait out the back-off as a reload
// does.
TEST(NeuerProzess, SchrittImVerlaufWartetWieNeuLaden) {
  app_test::use_page_times({}, {.quick_end = 20s, .first_wait = 600ms, .longest_wait = 1200ms});
  portal().add_page("/uebersicht", "<!DOCTYPE html><title>Übersicht</title><p>Übersicht");
  portal().add_page("/rechnung", "<!DOCTYPE html><title>Rechnung</title><p>Rechnung");
  const std::string uebersicht = portal().url("/uebersicht");
  const std::string rechnung = portal().url("/rechnung");
  ASSERT_TRUE(app_test::open_page(uebersicht));
  ASSERT_TRUE(app_test::open_page(rechnung));
  // The first end, of a process that lived long: back starts the next one.
  pid_t page = running_web_process();
  ASSERT_NE(page, 0);
  ASSERT_EQ(kill(page, SIGKILL), 0);
  ASSERT_TRUE(explains_crash());
  unsigned loads = app_test::finished_loads();
  window_test::press_key(app_test::main_window(), GDK_KEY_Left, GDK_MOD1_MASK);
  ASSERT_TRUE(app_test::wait_for_page(uebersicht, loads));

  // That one ends at once: the step forward waits.
  page = running_web_process();
  ASSERT_NE(page, 0);
  ASSERT_EQ(kill(page, SIGKILL), 0);
  const auto ended = Clock::now();
  ASSERT_TRUE(explains_crash());
  loads = app_test::finished_loads();
  window_test::press_key(app_test::main_window(), GDK_KEY_Right, GDK_MOD1_MASK);
  const auto notice = app_test::page_end_notice();
  ASSERT_TRUE(notice);
  EXPECT_FALSE(notice->button_sensitive);
  ASSERT_TRUE(window_test::spin_until([&] { return running_web_process(page) != 0; }));
  EXPECT_GE(Clock::now() - ended, 600ms);
  EXPECT_TRUE(app_test::wait_for_page(rechnung, loads));
}

}  // namespace
