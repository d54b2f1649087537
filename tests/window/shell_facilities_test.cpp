// The facilities and the application around the windows: menus and their
// shortcuts, message dialogs, posting to the loop, the system opener, the
// file manager, one instance per session.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/shell_application.hpp"
#include "support/window_test.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using window_test::app;

// Waits until the window is mapped, so that keys and lookups that follow meet a window that is
// really shown.
GtkWindow* open(const std::string& label) {
  EXPECT_TRUE(app()->create_window(window_test::window_spec(label, "hubapp://localhost/index.html")));
  GtkWindow* window = window_test::gtk_window(app()->window(label));
  EXPECT_TRUE(window_test::spin_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }));
  return window;
}

// GTK closes the window from the loop, not within the call, so this spins until the application no
// longer knows the label. A label already gone returns at once.
void close(const std::string& label) {
  if (auto* window = app()->window(label)) gtk_window_close(window_test::gtk_window(window));
  window_test::spin_until([&] { return app()->window(label) == nullptr; });
}

// The labels of a menu shell's items; "-" for a separator.
std::vector<std::string> labels(GtkWidget* shell) {
  std::vector<std::string> out;
  GList* items = gtk_container_get_children(GTK_CONTAINER(shell));
  for (GList* i = items; i; i = i->next) {
    // A separator is a GtkMenuItem too, so it has to be told apart before its label is read.
    const char* label = GTK_IS_SEPARATOR_MENU_ITEM(i->data) ? "-" : gtk_menu_item_get_label(GTK_MENU_ITEM(i->data));
    out.emplace_back(label ? label : "");
  }
  // Frees the list alone; the items still belong to the menu.
  g_list_free(items);
  return out;
}

// Compares the raw label, so a mnemonic's underscore is part of the name ("_Shell Test"). The item
// found stays owned by its menu; null when none matches.
GtkWidget* item(GtkWidget* shell, const std::string& label) {
  GtkWidget* found = nullptr;
  GList* items = gtk_container_get_children(GTK_CONTAINER(shell));
  for (GList* i = items; i && !found; i = i->next) {
    const char* text = GTK_IS_SEPARATOR_MENU_ITEM(i->data) ? nullptr : gtk_menu_item_get_label(GTK_MENU_ITEM(i->data));
    if (text && label == text) found = GTK_WIDGET(i->data);
  }
  g_list_free(items);
  return found;
}

// Each title opens with Alt and a letter of its own; a separator is shown
// only between two items.
TEST(ShellMenus, TheBarShowsItsMenusWithMnemonicsAndNoDoubledSeparators) {
  GtkWindow* window = open("menu");
  GtkWidget* bar = window_test::find_widget(GTK_WIDGET(window), GTK_TYPE_MENU_BAR);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(labels(bar), (std::vector<std::string>{"_Shell Test", "_Ansicht", "_Fenster"}));
  GtkWidget* app_menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item(bar, "_Shell Test")));
  EXPECT_EQ(labels(app_menu), (std::vector<std::string>{"Über", "-", "Beenden"}));
  close("menu");
}

TEST(ShellMenus, OwnShortcutsReportTheirItems) {
  GtkWindow* window = open("kurz");
  // The list of events is shared between tests, so what earlier ones left is dropped first.
  window_test::menu_events().clear();
  window_test::press_key(window, GDK_KEY_r, GDK_CONTROL_MASK);
  window_test::press_key(window, GDK_KEY_h, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
  // H is pressed with and without Shift: four presses must give three events, and a match that
  // ignored Shift would add a fourth.
  window_test::press_key(window, GDK_KEY_h, GDK_CONTROL_MASK);
  window_test::press_key(window, GDK_KEY_F5);  // the further shortcut of "eins"
  // A fixed wait, not one that ends at the third event, gives an unwanted fourth time to arrive.
  window_test::spin_for(std::chrono::milliseconds(100));
  EXPECT_EQ(window_test::menu_events(), (std::vector<std::string>{"eins", "zwei", "eins"}));
  close("kurz");
}

TEST(ShellMenus, CloseWindowShortcutClosesTheWindow) {
  GtkWindow* window = open("zu");
  window_test::press_key(window, GDK_KEY_w, GDK_CONTROL_MASK);
  EXPECT_TRUE(window_test::spin_until([] { return app()->window("zu") == nullptr; }));
}

TEST(ShellMenus, AboutShowsTheProductName) {
  GtkWindow* window = open("ueber");
  GtkWidget* bar = window_test::find_widget(GTK_WIDGET(window), GTK_TYPE_MENU_BAR);
  GtkWidget* app_menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item(bar, "_Shell Test")));
  gtk_menu_item_activate(GTK_MENU_ITEM(item(app_menu, "Über")));
  GtkAboutDialog* about = nullptr;
  ASSERT_TRUE(window_test::spin_until([&] { return (about = window_test::about_dialog()) != nullptr; }));
  EXPECT_STREQ(gtk_about_dialog_get_program_name(about), "Shell Test");
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(about)), window);
  // Destroyed before its parent closes, so that no later search finds this dialog.
  gtk_widget_destroy(GTK_WIDGET(about));
  close("ueber");
}

// The answer is given off the main thread while this one spins the loop, which is why the flags
// are atomic. `on_main_thread` starts true, so only a callback that really ran elsewhere can clear
// it.
TEST(ShellDialogs, ShowsAttachedAndAnswersOnAThreadOfItsOwn) {
  GtkWindow* parent = open("eltern");
  std::atomic<bool> answered{false};
  std::atomic<bool> affirmative{false};
  std::atomic<bool> on_main_thread{true};
  const std::thread::id main_thread = std::this_thread::get_id();
  app()->show_message({"Titel", "Die Nachricht", shell::MessageKind::Info, "Ja", "Nein", "eltern"},
                      [&](shell::MessageAnswer answer) {
                        affirmative = answer == shell::MessageAnswer::Affirmative;
                        on_main_thread = std::this_thread::get_id() == main_thread;
                        // Set last: once the test sees it, the other two values are already
                        // written.
                        answered = true;
                      });
  EXPECT_TRUE(window_test::message_dialogs().empty());  // not before the current event is done
  ASSERT_TRUE(window_test::spin_until([] { return !window_test::message_dialogs().empty(); }));
  GtkMessageDialog* dialog = window_test::message_dialogs().front();
  auto texts = window_test::texts(dialog);
  EXPECT_EQ(texts.title, "Titel");
  EXPECT_EQ(texts.message, "Die Nachricht");
  // The affirmative button stands last, although the message names it first.
  EXPECT_EQ(texts.buttons, (std::vector<std::string>{"Nein", "Ja"}));
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), parent);
  // Never modal, and the application's: the window stays closable and Ctrl+Q reaches it.
  EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(dialog)));
  EXPECT_NE(gtk_window_get_application(GTK_WINDOW(dialog)), nullptr);
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(dialog), "Ja"));
  ASSERT_TRUE(window_test::spin_until([&] { return answered.load(); }));
  EXPECT_TRUE(affirmative);
  EXPECT_FALSE(on_main_thread);
  EXPECT_TRUE(window_test::message_dialogs().empty());
  close("eltern");
}

TEST(ShellDialogs, WithoutItsWindowTheDialogStandsAlone) {
  std::atomic<bool> answered{false};
  // No window has this label, so the dialog gets no parent; without a negative label it has a
  // single button.
  app()->show_message({"Titel", "Allein", shell::MessageKind::Error, "OK", std::nullopt, "gibt-es-nicht"},
                      [&](shell::MessageAnswer) { answered = true; });
  ASSERT_TRUE(window_test::spin_until([] { return !window_test::message_dialogs().empty(); }));
  GtkMessageDialog* dialog = window_test::message_dialogs().front();
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), nullptr);
  EXPECT_EQ(window_test::texts(dialog).buttons, std::vector<std::string>{"OK"});
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(dialog), "OK"));
  // The callback writes to a local of this test, so the test must not return before it has run.
  EXPECT_TRUE(window_test::spin_until([&] { return answered.load(); }));
}

// Run as shell_window_tests_without_dialogs, where every message is dismissed
// as it shows: the answer comes on a thread of its own and no dialog stays.
TEST(ShellWithoutDialogs, AMessageIsAnsweredDismissedOnAThreadOfItsOwn) {
  // Where dialogs are shown, nobody would click this one and the wait below would run out.
  if (window_test::with_message_dialogs()) GTEST_SKIP() << "for shell_window_tests_without_dialogs";
  std::atomic<bool> answered{false};
  std::atomic<bool> dismissed{false};
  std::atomic<bool> on_main_thread{true};
  const std::thread::id main_thread = std::this_thread::get_id();
  app()->show_message({"Titel", "Ungesehen", shell::MessageKind::Info, "Ja", "Nein", std::nullopt},
                      [&](shell::MessageAnswer answer) {
                        dismissed = answer == shell::MessageAnswer::Dismissed;
                        on_main_thread = std::this_thread::get_id() == main_thread;
                        answered = true;
                      });
  ASSERT_TRUE(window_test::spin_until([&] { return answered.load(); }));
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(on_main_thread);
  EXPECT_TRUE(window_test::message_dialogs().empty());
}

TEST(ShellPost, WorkFromAnotherThreadRunsOnTheLoop) {
  std::atomic<bool> ran{false};
  const std::thread::id main_thread = std::this_thread::get_id();
  bool posted = false;
  // The loop does not run during join(), so post() has to return without waiting for its work. The
  // join also orders the write to `posted`, which can therefore be a plain bool.
  std::thread([&] {
    posted = app()->post([&] { ran = std::this_thread::get_id() == main_thread; });
  }).join();
  EXPECT_TRUE(posted);
  EXPECT_TRUE(window_test::spin_until([&] { return ran.load(); }));
}

// A flood of network changes, as a link that flaps sends thousands of route
// changes: the hook runs at once, then at most once per gap, and once more
// after the flood for the state it left; then nothing more.
TEST(ShellNetwork, AFloodOfChangesReachesTheHookAtMostOncePerGap) {
  int calls = 0;
  app()->on_network_change([&] { ++calls; });
  GNetworkMonitor* monitor = g_network_monitor_get_default();
  // Emitting a signal runs its handlers before it returns, so the first call can be counted
  // without spinning.
  g_signal_emit_by_name(monitor, "network-changed", TRUE);
  EXPECT_EQ(calls, 1);
  const auto start = std::chrono::steady_clock::now();
  int changes = 1;
  while (std::chrono::steady_clock::now() - start < 3s) {
    // Ten changes per 5 ms round make at most about 6000 in 3 s; the floor of 1000 below leaves
    // room for a slow machine.
    for (int i = 0; i < 10; ++i, ++changes) g_signal_emit_by_name(monitor, "network-changed", TRUE);
    window_test::spin_for(5ms);  // the flood's pace
  }
  const int during = calls;
  std::printf("%d network changes in 3 s reached the hook %d times\n", changes, during);
  EXPECT_GE(changes, 1000);
  // With a gap of 2 s, a flood of 3 s should reach the hook at about 0 s and 2 s; the bound allows
  // one call more.
  EXPECT_LE(during, 1 + 2);  // the first, then one per 2 s
  // The call still owed falls due at most one gap after the last, which is within these 3 s.
  EXPECT_TRUE(window_test::spin_until([&] { return calls == during + 1; }, 3s)) << calls;  // the flood's last state
  // Longer than one gap, so a timer that armed itself again would show as a further call.
  window_test::spin_for(2500ms);
  EXPECT_EQ(calls, during + 1) << "no timer of ours runs on once the changes stopped";
  // The hook refers to the local `calls`, so it is taken off before that goes out of scope.
  app()->on_network_change({});
}

// A default application for web, mail and folder addresses that writes each
// address it is given to a log.
class ShellOpener : public testing::Test {
 protected:
  // Registers a shell script as the default program through a desktop entry and mimeapps.list. The
  // script logs one line per argument, so an address split on its way would show as several lines.
  static void SetUpTestSuite() {
    const fs::path data = g_get_user_data_dir();
    const fs::path script = data / "opener.sh";
    fs::create_directories(data / "applications");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log().string() << "'; done\n";
    // A new file has no execute permission. The stream above is a temporary, closed at the end of
    // its statement, so the script is complete before anything runs it.
    chmod(script.c_str(), 0755);
    std::ofstream(data / "applications" / "shelltest-opener.desktop")
        << "[Desktop Entry]\nType=Application\nName=Opener\nExec=" << script.string() << " %u\n"
        << "MimeType=x-scheme-handler/https;x-scheme-handler/mailto;inode/directory;\n";
    std::ofstream(fs::path(g_get_user_config_dir()) / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/https=shelltest-opener.desktop\n"
        << "x-scheme-handler/mailto=shelltest-opener.desktop\ninode/directory=shelltest-opener.desktop\n";
  }
  // Each test starts without a log, so it reads only its own addresses.
  void SetUp() override { fs::remove(log()); }
  static fs::path log() { return fs::path(g_get_user_data_dir()) / "opened.log"; }
  // A log not yet written reads as an empty list, which lets the tests poll this until the script
  // has run.
  static std::vector<std::string> opened() {
    std::ifstream in(log());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(ShellOpener, HandsTheAddressAsOneValue) {
  // The `&`, `$(echo)` and `%20` would change if a shell or a decoding step touched the address;
  // it must arrive as it was written.
  const std::string address = "https://example.invalid/a%20b?x=1&y=$(echo)";
  ASSERT_EQ(app()->open_address(*url::parse_optional(address)), shell::OpenOutcome::Opened);
  ASSERT_TRUE(window_test::spin_until([] { return !opened().empty(); }));
  EXPECT_EQ(opened(), std::vector<std::string>{address});
}

TEST_F(ShellOpener, AnAddressNoProgramTakesIsNoProgram) {
  // The opener's desktop entry claims https, mailto and folders, but not tel.
  EXPECT_EQ(app()->open_address(*url::parse_optional("tel:+4930123456")), shell::OpenOutcome::NoProgram);
  EXPECT_TRUE(opened().empty());
}

TEST_F(ShellOpener, RevealWithoutAFileManagerOpensTheFolder) {
  const fs::path folder = fs::path(g_get_home_dir()) / "Gezeigt";
  fs::create_directories(folder);
  std::ofstream(folder / "datei.txt") << "x";
  shell::OpenOutcome outcome = shell::OpenOutcome::Failed;
  // reveal() is called off the main thread, and join() keeps the loop still meanwhile, so here it
  // has to finish without the loop. The "." in the path must not show in the folder that is
  // opened.
  std::thread([&] { outcome = app()->reveal(folder / "." / "datei.txt"); }).join();
  EXPECT_EQ(outcome, shell::OpenOutcome::Opened);
  ASSERT_TRUE(window_test::spin_until([] { return !opened().empty(); }));
  // GIO hands a local folder to the application as its path.
  EXPECT_EQ(opened(), std::vector<std::string>{fs::canonical(folder).string()});
}

// The test plays the file manager itself: it exports the object, owns the well-known name and
// records the URIs that ShowItems is given.
TEST_F(ShellOpener, RevealAsksTheFileManagerToShowTheFile) {
  std::vector<std::string> shown;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) GTEST_SKIP() << "no session bus";
  static const char* kInterface =
      "<node><interface name='org.freedesktop.FileManager1'><method name='ShowItems'>"
      "<arg type='as' name='uris' direction='in'/><arg type='s' name='startup' direction='in'/>"
      "</method></interface></node>";
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  GDBusInterfaceVTable vtable{};
  vtable.method_call = [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                          GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    GVariantIter* uris = nullptr;
    const gchar* startup = nullptr;
    // "as" yields a newly allocated iterator that must be freed, while "&s" borrows the string
    // from the parameters.
    g_variant_get(parameters, "(as&s)", &uris, &startup);
    for (const gchar* uri = nullptr; g_variant_iter_loop(uris, "&s", &uri);) {
      static_cast<std::vector<std::string>*>(data)->push_back(uri);
    }
    g_variant_iter_free(uris);
    // ShowItems returns nothing, but the caller still needs the empty reply, or it would wait
    // until its call timed out.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  };
  // Registered before the name is requested, so whoever sees the name also finds the object behind
  // it.
  guint object = g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", info->interfaces[0],
                                                   &vtable, &shown, nullptr, nullptr);
  bool owned = false;
  guint name = g_bus_own_name_on_connection(
      bus, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, gpointer flag) { *static_cast<bool*>(flag) = true; }, nullptr, &owned,
      nullptr);
  ASSERT_TRUE(window_test::spin_until([&] { return owned; }));

  const fs::path file = fs::path(g_get_home_dir()) / "gezeigt.txt";
  std::ofstream(file) << "x";
  std::atomic<bool> done{false};
  shell::OpenOutcome outcome = shell::OpenOutcome::Failed;
  // The fake file manager answers on the main loop, so reveal() runs on a worker while this thread
  // spins. Joining straight away would leave the call without an answer.
  std::thread worker([&] {
    outcome = app()->reveal(file);
    done = true;
  });
  window_test::spin_until([&] { return done.load(); });
  worker.join();
  EXPECT_EQ(outcome, shell::OpenOutcome::Opened);
  gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{uri});
  g_free(uri);
  // The folder's default program must stay unused when a file manager has taken the request.
  EXPECT_TRUE(opened().empty());

  // The name and the object go before `shown` does, and a later test without a file manager must
  // not find this one.
  g_bus_unown_name(name);
  g_dbus_connection_unregister_object(bus, object);
  g_dbus_node_info_unref(info);
  g_object_unref(bus);
}

TEST(ShellInstance, ASecondStartPresentsTheFirstAndEndsWithZero) {
  GApplication* first = g_application_get_default();
  ASSERT_NE(first, nullptr);
  int activations = 0;
  gulong handler = g_signal_connect(first, "activate", G_CALLBACK(+[](GApplication*, gpointer count) {
                                      ++*static_cast<int*>(count);
                                    }),
                                    &activations);
  // Starts this same executable again as a second process; its activation reaches the first
  // through the loop, where the handler counts it.
  char self[] = "/proc/self/exe";
  char flag[] = "--run-as-application";
  char* argv[] = {self, flag, nullptr};
  GPid child = 0;
  // Without DO_NOT_REAP_CHILD GLib would reap the child itself, and the watch below could not
  // learn its status.
  ASSERT_TRUE(g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &child, nullptr));
  // Stands for "still running" until the watch stores the real wait status.
  int status = -1;
  g_child_watch_add(child, [](GPid pid, gint wait_status, gpointer out) {
    *static_cast<int*>(out) = wait_status;
    g_spawn_close_pid(pid);
  }, &status);
  ASSERT_TRUE(window_test::spin_until([&] { return status != -1; }, std::chrono::seconds(30)));
  // True only for a normal exit with 0, not for another code or a signal.
  EXPECT_TRUE(g_spawn_check_wait_status(status, nullptr));
  EXPECT_EQ(activations, 1);
  // The handler writes to the local `activations`, so it must not outlive this test.
  g_signal_handler_disconnect(first, handler);
}

}  // namespace
