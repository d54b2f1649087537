// Whatever a page or the application has open, the user and the session can
// always end the application normally: the placement is saved and the
// process ends with status 0, leaving none of its processes behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app_child_process.hpp"
#include "processes.hpp"
#include "shell/window_state_file.hpp"
#include "shell/window_state_json.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;

// A page that does `action` when a key is pressed in it: a user's gesture.
std::string page_doing(const std::string& action) {
  return "<!DOCTYPE html><title>Start</title><p>Start<script>addEventListener('keydown', () => { " + action +
         " }, {once: true});</script>";
}

const std::string kDialogLoop = "for (;;) alert('Noch einmal');";
// GTK's print dialog used to come back after every Esc and hold the window.
const std::string kPrintLoop = "function p() { print(); setTimeout(p, 10); } p();";

bool ended_normally_with_placement(app_test::ChildApplication& app, const std::filesystem::path& folders) {
  const auto status = app.wait_for_exit();
  EXPECT_TRUE(status) << "still running";
  if (!status) return false;
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
  EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 0);
  const auto memory =
      shell::parse_window_state(shell::read_whole_file(app_test::window_state_file(folders)).value_or(""));
  EXPECT_TRUE(memory && memory->count("main") == 1) << "no placement saved";
  return WIFEXITED(*status) && WEXITSTATUS(*status) == 0 && memory && memory->count("main") == 1;
}

// Starts the application with `page` as its first page, presses a key in it
// (or the keys in `keys`) and waits until a dialog is shown.
std::unique_ptr<app_test::ChildApplication> start_with_dialog(const std::filesystem::path& folders,
                                                              const std::string& page,
                                                              const std::vector<std::string>& keys,
                                                              std::vector<std::pair<std::string, std::string>> env = {}) {
  env.emplace_back("ZELTIR_TEST_PORTAL_FIRST_PAGE", page);
  auto app = app_test::ChildApplication::start(folders, app_test::free_port(), env);
  if (!app || !app->window()) {
    ADD_FAILURE() << "no window";
    return app;
  }
  // Again until it works: on a busy machine the page may not have its
  // listener yet when the window shows.
  EXPECT_TRUE(window_test::spin_until(
      [&] {
        for (const std::string& key : keys) app->press(key);
        return window_test::spin_until([&] { return !app->dialogs().empty(); }, 2s);
      },
      30s))
      << "no dialog came";
  return app;
}

struct OpenDialog {
  const char* name;
  std::string page;
  std::vector<std::string> keys;  // what opens it, one after the other
  int signal;
};

class SignalDurchDialog : public testing::TestWithParam<OpenDialog> {};

TEST_P(SignalDurchDialog, BeendetNormal) {
  const auto folders = app_test::fresh_folder(std::string("dialog-") + GetParam().name);
  // A dialog destroyed twice on the way out is a critical warning: fatal here.
  auto app = start_with_dialog(folders, GetParam().page, GetParam().keys,
                               {{"ZELTIR_TEST_PORTAL_FILES", "1"}, {"G_DEBUG", "fatal-criticals"}});
  ASSERT_TRUE(app);
  ASSERT_TRUE(app->send_signal(GetParam().signal));
  EXPECT_TRUE(ended_normally_with_placement(*app, folders));
}

INSTANTIATE_TEST_SUITE_P(
    Dialoge, SignalDurchDialog,
    testing::Values(OpenDialog{"DialogschleifeBeenden", page_doing(kDialogLoop), {"x"}, SIGTERM},
                    OpenDialog{"DialogschleifeAuflegen", page_doing(kDialogLoop), {"x"}, SIGHUP},
                    OpenDialog{"DialogschleifeUnterbrechen", page_doing(kDialogLoop), {"x"}, SIGINT},
                    OpenDialog{"DruckenBeenden", page_doing("print();"), {"x"}, SIGTERM},
                    OpenDialog{"DownloadhinweisBeenden", page_doing("location.href = '/datei/1';"), {"x"}, SIGTERM},
                    OpenDialog{"UeberBeenden", page_doing(""), {"alt+z", "Return"}, SIGTERM}),
    zeltir::test::CaseName());

// A page in a loop of alerts or prints cannot keep the user from quitting
// or closing.
struct Way {
  const char* name;
  const std::string* loop;
  bool (*quit)(app_test::ChildApplication& app);
};

bool ctrl_q_in_dialog(app_test::ChildApplication& app) {
  const auto dialogs = app.dialogs();
  return !dialogs.empty() && app.press_in(dialogs.front(), "ctrl+q");
}
bool ctrl_q_in_window(app_test::ChildApplication& app) { return app.press("ctrl+q"); }
bool close_button(app_test::ChildApplication& app) { return app.close_window(); }

class AusDerDialogschleife : public testing::TestWithParam<Way> {};

TEST_P(AusDerDialogschleife, BeendetNormal) {
  const auto folders = app_test::fresh_folder(std::string("schleife-") + GetParam().name);
  auto app = start_with_dialog(folders, page_doing(*GetParam().loop), {"x"});
  ASSERT_TRUE(app);
  ASSERT_TRUE(GetParam().quit(*app));
  EXPECT_TRUE(ended_normally_with_placement(*app, folders));
}

INSTANTIATE_TEST_SUITE_P(
    Wege, AusDerDialogschleife,
    testing::Values(Way{"StrgQImDialog", &kDialogLoop, ctrl_q_in_dialog},
                    Way{"StrgQImFenster", &kDialogLoop, ctrl_q_in_window},
                    Way{"Schliessknopf", &kDialogLoop, close_button},
                    Way{"DruckenStrgQImDialog", &kPrintLoop, ctrl_q_in_dialog},
                    Way{"DruckenStrgQImFenster", &kPrintLoop, ctrl_q_in_window},
                    Way{"DruckenSchliessknopf", &kPrintLoop, close_button}),
    zeltir::test::CaseName());

// A page that starts 200 downloads leaves the application quittable: Ctrl+Q
// in the window ends it while the downloads and their notices come.
TEST(Downloadsturm, StrgQBeendetMittenImSturm) {
  const auto folders = app_test::fresh_folder("downloadsturm");
  auto app = start_with_dialog(folders,
                               page_doing("for (let i = 1; i <= 200; ++i) { const f = document.createElement('iframe');"
                                          " f.src = '/datei/' + i; document.body.append(f); }"),
                               {"x"}, {{"ZELTIR_TEST_PORTAL_FILES", "200"}});
  ASSERT_TRUE(app);
  EXPECT_EQ(app->dialogs().size(), 1u);
  ASSERT_TRUE(app->press("ctrl+q"));
  EXPECT_TRUE(ended_normally_with_placement(*app, folders));
}

// However many signals come, one normal quit, also while downloads end.
TEST(Signalsturm, DreihundertSignaleEndenInEinemNormalenBeenden) {
  const auto folders = app_test::fresh_folder("sturm");
  auto app = app_test::ChildApplication::start(folders, app_test::free_port(),
                                               {{"ZELTIR_TEST_PORTAL_HELD_DOWNLOAD", "sturm.bin"}});
  ASSERT_TRUE(app);
  ASSERT_TRUE(app->window());
  window_test::spin_for(1s);  // the download is under way
  for (int i = 0; i < 300; ++i) app->send_signal(SIGTERM);
  EXPECT_TRUE(ended_normally_with_placement(*app, folders));
}

// Signals back to back until the process is gone, through the whole end:
// none of them ends it before it has ended itself.
TEST(Signalsturm, SignaleBisZumLetztenAugenblickEndenInEinemNormalenBeenden) {
  const auto folders = app_test::fresh_folder("sturm-bis-zum-ende");
  auto app = app_test::ChildApplication::start(folders, app_test::free_port());
  ASSERT_TRUE(app);
  ASSERT_TRUE(app->window());
  int sent = 0;
  while (sent < 1'000'000 && app->send_signal(SIGTERM)) {
    if (++sent % 200 == 0 && app->wait_for_exit(0ms)) break;
  }
  // Many signals came after the first began the end (some hundreds a
  // millisecond go out), so the storm covered the end to its last moment.
  EXPECT_GT(sent, 200) << "the end came too soon to tell";
  EXPECT_TRUE(ended_normally_with_placement(*app, folders));
}

// After the end none of the application's processes runs on: not the web
// process of a page that spins, nor the network process or the sandbox's.
TEST(NachDemEnde, LaeuftKeinProzessDerAnwendungWeiter) {
  const auto folders = app_test::fresh_folder("nachlauf");
  auto app = app_test::ChildApplication::start(
      folders, app_test::free_port(), {{"ZELTIR_TEST_PORTAL_FIRST_PAGE", page_doing("for (;;) {}")}});
  ASSERT_TRUE(app);
  ASSERT_TRUE(app->window());
  window_test::spin_for(500ms);
  ASSERT_TRUE(app->press("x"));
  window_test::spin_for(500ms);  // spinning now
  const auto ours = app_test::processes_below(app->pid());
  ASSERT_FALSE(app_test::web_processes_below(app->pid()).empty());

  ASSERT_TRUE(app->send_signal(SIGTERM));
  ASSERT_TRUE(ended_normally_with_placement(*app, folders));
  for (const auto& process : ours) {
    EXPECT_TRUE(window_test::spin_until([&] { return !app_test::running(process.pid); }, 5s))
        << process.name << " (" << process.pid << ") still runs";
  }
}

}  // namespace
