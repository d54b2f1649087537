// A page that crashes, hangs or allocates without bound never takes the
// window: the window explains what happened and loads the page again when
// the user asks, and a page that hangs can be reloaded, left or ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app_display.hpp"
#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "page_end_notice.hpp"
#include "processes.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
#include "support/window_test.hpp"
#include "url/url.hpp"

namespace {

using namespace std::chrono_literals;
using window_test::portal;
using Clock = std::chrono::steady_clock;

constexpr const char* kSpinner =
    "<!DOCTYPE html><title>Kreisel</title><button id=los onclick='for (;;) {}'>Los</button>";

// The back-off after quick ends has tests of its own: here every end may be
// followed by a start at once.
void without_backoff() { app_test::use_page_times({}, {.quick_end = std::chrono::milliseconds(0)}); }

constexpr const char* kCrashed = "Die Seite wurde unerwartet beendet.";

// Waits until the window explains an end with `text`.
bool explains(const std::string& text, std::chrono::milliseconds limit = 20s) {
  return window_test::spin_until(
      [&] {
        const auto notice = app_test::page_end_notice();
        return notice && notice->text == text;
      },
      limit);
}

// The one web process of the window, once there is one.
pid_t web_process() {
  std::vector<pid_t> found;
  window_test::spin_until([&] { return (found = app_test::web_processes_below(getpid())).size() == 1; });
  return found.size() == 1 ? found.front() : 0;
}

// A web process that ends from outside, and the key that loads the page again.
struct Crash {
  const char* name;
  int signal;
  guint key;
  GdkModifierType modifiers;
};

class AbgestuerzteSeite : public testing::TestWithParam<Crash> {};

TEST_P(AbgestuerzteSeite, ErklaertSichUndLaedtAufTastendruckWieder) {
  without_backoff();
  portal().add_page("/konto", "<!DOCTYPE html><title>Konto</title><p>Ihr Konto");
  const std::string konto = portal().url("/konto?jahr=2024");
  ASSERT_TRUE(app_test::open_page(konto));
  ASSERT_TRUE(app_test::focus_main_window());
  const pid_t process = web_process();
  ASSERT_NE(process, 0);

  const auto killed = Clock::now();
  ASSERT_EQ(kill(process, GetParam().signal), 0);
  ASSERT_TRUE(explains(kCrashed));
  std::printf("explanation %lld ms after the end of the web process\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - killed).count()));
  const auto notice = app_test::page_end_notice();
  EXPECT_EQ(notice->heading, "Seite beendet");
  EXPECT_EQ(notice->button, "Seite neu laden");
  EXPECT_EQ(app_test::current_address(), konto);  // the page that ended, not an explanation page
  // None started for the explanation, and the ended one is gone.
  EXPECT_TRUE(window_test::spin_until([] { return app_test::web_processes_below(getpid()).empty(); }));
  app_test::screenshot_if_asked(std::string("abgestuerzt-") + GetParam().name);

  const unsigned loads = app_test::finished_loads();
  window_test::press_key(app_test::main_window(), GetParam().key, GetParam().modifiers);
  EXPECT_TRUE(app_test::wait_for_page(konto, loads)) << app_test::current_address();
  EXPECT_EQ(app_test::in_page("document.title"), "Konto");
  EXPECT_FALSE(app_test::page_end_notice());
}

INSTANTIATE_TEST_SUITE_P(
    Arten, AbgestuerzteSeite,
    testing::Values(Crash{"GetoetetNeuDurchEingabe", SIGKILL, GDK_KEY_Return, GdkModifierType(0)},
                    Crash{"AbbruchNeuDurchStrgR", SIGABRT, GDK_KEY_r, GDK_CONTROL_MASK},
                    Crash{"BeendetVonAussenNeuDurchF5", SIGTERM, GDK_KEY_F5, GdkModifierType(0)}),
    zeltir::test::CaseName());

// A page that crashes again at once is not loaded again and again: the
// explanation stays until the user acts.
TEST(AbgestuerzteSeite, StuerztSieWiederAbBleibtDieErklaerung) {
  without_backoff();
  portal().add_page("/bericht", "<!DOCTYPE html><title>Bericht</title><p>Bericht");
  const std::string bericht = portal().url("/bericht");
  ASSERT_TRUE(app_test::open_page(bericht));
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(kill(web_process(), SIGKILL), 0);
    ASSERT_TRUE(explains(kCrashed)) << round;
    if (round == 0) {
      const unsigned loads = app_test::finished_loads();
      window_test::press_key(app_test::main_window(), GDK_KEY_Return);
      ASSERT_TRUE(app_test::wait_for_page(bericht, loads));
    }
  }
  // A reload by the window would begin from the hook that showed the
  // explanation, with no wait of its own (nothing of ours waits on a
  // schedule), so a second is long enough to see it start.
  const unsigned loads = app_test::finished_loads();
  window_test::spin_for(1s);
  EXPECT_FALSE(webkit_web_view_is_loading(app_test::main_view()));
  EXPECT_EQ(app_test::finished_loads(), loads);
  EXPECT_TRUE(app_test::web_processes_below(getpid()).empty());
  EXPECT_TRUE(app_test::page_end_notice());
}

// A page that spins: the question comes, and ending the page explains it.
TEST(HaengendeSeite, DieFrageKommtUndSeiteBeendenErklaertEs) {
  without_backoff();
  portal().add_page("/kreisel", kSpinner);
  const std::string kreisel = portal().url("/kreisel");
  ASSERT_TRUE(app_test::open_page(kreisel));
  ASSERT_TRUE(app_test::click("document.getElementById('los')"));
  app_test::keep_clicking_until_unresponsive();

  GtkMessageDialog* question = app_test::dialog_saying("Die Seite reagiert nicht.");
  ASSERT_NE(question, nullptr);
  const auto texts = window_test::texts(question);
  EXPECT_EQ(texts.title, "ZELTIR HUB");
  EXPECT_EQ(texts.buttons, (std::vector<std::string>{"Seite beenden", "Warten"}));
  EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(question)));
  app_test::screenshot_if_asked("reagiert-nicht");
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(question), "Seite beenden"));
  EXPECT_TRUE(explains("Die Seite wurde beendet, weil sie nicht mehr reagiert hat."));
  EXPECT_TRUE(window_test::message_dialogs().empty());
}

// Reload and the start page work on a page that spins: its process is
// ended first, and the page that comes answers.
struct Leaving {
  const char* name;
  guint key;
  GdkModifierType modifiers;
  bool start_page;  // else the page itself again
};

class HaengendeSeiteVerlassen : public testing::TestWithParam<Leaving> {};

TEST_P(HaengendeSeiteVerlassen, GehtOhneWartenAufDieSeite) {
  without_backoff();
  portal().add_page("/kreisel", kSpinner);
  const std::string kreisel = portal().url("/kreisel");
  ASSERT_TRUE(app_test::open_page(kreisel));
  ASSERT_TRUE(app_test::focus_main_window());
  const pid_t spinning = web_process();
  ASSERT_TRUE(app_test::click("document.getElementById('los')"));
  window_test::spin_for(300ms);

  const auto pressed = Clock::now();
  const unsigned loads = app_test::finished_loads();
  window_test::press_key(app_test::main_window(), GetParam().key, GetParam().modifiers);
  ASSERT_TRUE(app_test::wait_for_page(GetParam().start_page ? portal().url("/") : kreisel, loads))
      << app_test::current_address();
  std::printf("%s: page loaded %lld ms after the key\n", GetParam().name,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed).count()));
  EXPECT_EQ(app_test::in_page("String(1 + 1)"), "2");
  EXPECT_TRUE(window_test::spin_until([&] { return !app_test::running(spinning); }));
}

INSTANTIATE_TEST_SUITE_P(Befehle, HaengendeSeiteVerlassen,
                         testing::Values(Leaving{"NeuLaden", GDK_KEY_r, GDK_CONTROL_MASK, false},
                                         Leaving{"F5", GDK_KEY_F5, GdkModifierType(0), false},
                                         Leaving{"Startseite", GDK_KEY_H,
                                                 GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK), true}),
                         zeltir::test::CaseName());

// A command that leaves the shown page: a key, or an item of "Ansicht".
struct Command {
  const char* name;
  guint key;
  GdkModifierType modifiers;
  const char* menu_item;  // instead of the key, when set
  bool start_page;        // else the page itself again
};

void give(const Command& command) {
  if (command.menu_item) {
    EXPECT_TRUE(menu_test::choose(app_test::main_window(), "Ansicht", command.menu_item));
  } else {
    window_test::press_key(app_test::main_window(), command.key, command.modifiers);
  }
}

// A page that spins in its handler before leaving: the engine asks where the
// load goes before that handler runs, and that answer is no sign of life.
class HaengtBeimVerlassen : public testing::TestWithParam<Command> {
 protected:
  // The page that came again spins when it is left: the next test's page
  // comes in a new process.
  void TearDown() override { webkit_web_view_terminate_web_process(app_test::main_view()); }
};

TEST_P(HaengtBeimVerlassen, WirdBeendetUndDieSeiteKommt) {
  without_backoff();
  portal().add_page("/falle", "<!DOCTYPE html><title>Falle</title><p>Falle<script>"
                              "addEventListener('beforeunload', () => { for (;;) {} });</script>");
  const std::string falle = portal().url("/falle");
  ASSERT_TRUE(app_test::open_page(falle));
  ASSERT_TRUE(app_test::focus_main_window());
  const pid_t trapped = web_process();

  const auto given = Clock::now();
  const unsigned loads = app_test::finished_loads();
  give(GetParam());
  const std::string target = GetParam().start_page ? portal().url("/") : falle;
  ASSERT_TRUE(window_test::spin_until(
      [&] {
        return app_test::finished_loads() > loads && app_test::shown_address() == target &&
               !webkit_web_view_is_loading(app_test::main_view());
      },
      30s))
      << app_test::current_address();
  std::printf("%s: page loaded %lld ms after the command\n", GetParam().name,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - given).count()));
  EXPECT_EQ(app_test::in_page("String(1 + 1)"), "2");
  EXPECT_TRUE(window_test::spin_until([&] { return !app_test::running(trapped); }));
}

INSTANTIATE_TEST_SUITE_P(
    Befehle, HaengtBeimVerlassen,
    testing::Values(Command{"F5", GDK_KEY_F5, GdkModifierType(0), nullptr, false},
                    Command{"OhneCache", GDK_KEY_R, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK), nullptr, false},
                    Command{"AltPos1", GDK_KEY_Home, GDK_MOD1_MASK, nullptr, true},
                    Command{"Menue", 0, GdkModifierType(0), "Seite neu laden", false}),
    zeltir::test::CaseName());

// A page busy for a moment longer than the moment a load waits is not hung:
// it asks before it is left, and what the user typed stays.
TEST(BeschaeftigteSeite, FragtVorDemNeuLadenUndBehaeltDieEingabe) {
  without_backoff();
  portal().add_page("/entwurf",
                    "<!DOCTYPE html><title>Entwurf</title><input id=notiz><script>"
                    "addEventListener('beforeunload', e => {"
                    " if (document.getElementById('notiz').value) { e.preventDefault(); e.returnValue = ''; } });"
                    "</script>");
  ASSERT_TRUE(app_test::open_page(portal().url("/entwurf")));
  ASSERT_TRUE(app_test::focus_main_window());
  const pid_t process = web_process();
  ASSERT_TRUE(app_test::click("document.getElementById('notiz')"));  // the user's own action
  ASSERT_EQ(app_test::in_page("document.getElementById('notiz').value = 'Angebot Müller'"), "Angebot Müller");

  // The page is busy before the reload reaches it: the engine hands both
  // to the page in this order.
  ASSERT_TRUE(app_test::main_shell_window()->run_script("const bis = Date.now() + 1500; while (Date.now() < bis) {}"));
  window_test::press_key(app_test::main_window(), GDK_KEY_F5);
  GtkMessageDialog* leaving =
      app_test::dialog_saying("Diese Seite verlassen? Eingaben, die noch nicht gespeichert sind, gehen verloren.", 20s);
  ASSERT_NE(leaving, nullptr);
  EXPECT_EQ(app_test::web_processes_below(getpid()), std::vector<pid_t>{process});
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(leaving), "Bleiben"));
  EXPECT_EQ(app_test::in_page("document.getElementById('notiz').value"), "Angebot Müller");
  EXPECT_EQ(app_test::in_page("document.getElementById('notiz').value = ''"), "");  // the next test may leave
}

// A page that allocates without bound is ended by the engine at the limit,
// and explains itself like a crash.
TEST(UnersaettlicheSeite, WirdAmSpeicherlimitBeendetUndErklaert) {
  without_backoff();
  portal().add_page("/gier",
                    "<!DOCTYPE html><title>Gier</title><script>"
                    "const halde = []; function mehr() { const b = new Uint8Array(128 << 20); b.fill(7);"
                    " halde.push(b); setTimeout(mehr, 0); }</script><button id=los onclick='mehr()'>Los</button>");
  const std::string gier = portal().url("/gier");
  ASSERT_TRUE(app_test::open_page(gier));
  const pid_t process = web_process();
  ASSERT_TRUE(app_test::click("document.getElementById('los')"));
  long most = 0;
  ASSERT_TRUE(window_test::spin_until(
      [&] {
        most = std::max(most, app_test::resident_kib(process));
        const auto notice = app_test::page_end_notice();
        return notice && notice->text == "Die Seite wurde beendet, weil sie zu viel Arbeitsspeicher belegt hat.";
      },
      120s))
      << app_test::current_address();
  std::printf("the page reached %ld MiB before it was ended\n", most / 1024);
}

}  // namespace
