// What a screen reader finds of the window's own controls and dialogs, read
// through AT-SPI as it reads them (support/accessible_tree.cpp, another
// process): German names for the find bar's entry and buttons, its close
// button included, none of the toolkit's English icon names, and a script's
// dialog with its field named by the page's question.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using Objects = std::vector<std::pair<std::string, std::string>>;  // role, name

// The objects of this process's tree, read by the other process while this
// one's loop answers it; nothing when the reader fails.
Objects accessible_objects() {
  GError* error = nullptr;
  GSubprocess* reader = g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, ZELTIR_ACCESSIBLE_TREE,
                                         std::to_string(getpid()).c_str(), nullptr);
  if (reader == nullptr) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return {};
  }
  struct Reading {
    bool done = false;
    std::string text;
  } reading;
  g_subprocess_communicate_utf8_async(
      reader, nullptr, nullptr,
      +[](GObject* process, GAsyncResult* result, gpointer data) {
        auto* r = static_cast<Reading*>(data);
        gchar* out = nullptr;
        if (g_subprocess_communicate_utf8_finish(G_SUBPROCESS(process), result, &out, nullptr, nullptr) &&
            g_subprocess_get_successful(G_SUBPROCESS(process)) && out) {
          r->text = out;
        }
        g_free(out);
        r->done = true;
      },
      &reading);
  const bool finished = window_test::spin_until([&] { return reading.done; }, 60s);
  if (!finished) g_subprocess_force_exit(reader);
  window_test::spin_until([&] { return reading.done; });
  g_object_unref(reader);
  Objects objects;
  std::istringstream lines(reading.text);
  for (std::string line; std::getline(lines, line);) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) objects.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return objects;
}

bool has(const Objects& objects, const std::string& role, const std::string& name) {
  for (const auto& object : objects) {
    if (object.first == role && object.second == name) return true;
  }
  return false;
}

std::string dump(const Objects& objects) {
  std::string text;
  for (const auto& [role, name] : objects) text += role + "\t" + name + "\n";
  return text;
}

GtkSearchBar* suchleiste() {
  return GTK_SEARCH_BAR(window_test::find_widget(GTK_WIDGET(app_test::main_window()), GTK_TYPE_SEARCH_BAR));
}

TEST(Bedienhilfen, DieSuchleisteHatDeutscheNamenFuerBildschirmleser) {
  ASSERT_TRUE(app_test::open_page(window_test::portal().url("/")));
  // Chosen as a screen reader's user chooses it (no pointer: Wayland too).
  GtkMenuItem* suchen = menu_test::item(menu_test::submenu(app_test::main_window(), "Bearbeiten"), "Suchen …");
  ASSERT_NE(suchen, nullptr);
  gtk_menu_item_activate(suchen);
  ASSERT_TRUE(window_test::spin_until([] { return gtk_search_bar_get_search_mode(suchleiste()) != FALSE; }));
  // Read once the bar has slid in: until then its controls are not on the screen.
  auto* einblendung = GTK_REVEALER(window_test::find_widget(GTK_WIDGET(suchleiste()), GTK_TYPE_REVEALER));
  ASSERT_NE(einblendung, nullptr);
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_revealer_get_child_revealed(einblendung) != FALSE; }));

  const Objects objects = accessible_objects();
  ASSERT_FALSE(objects.empty());
  for (const auto& [role, name] : Objects{{"push button", "Vorheriger Treffer"},
                                          {"push button", "Nächster Treffer"},
                                          {"push button", "Suche schließen"},
                                          {"text", "Auf der Seite suchen"},
                                          {"menu", "Bearbeiten"}}) {
    EXPECT_TRUE(has(objects, role, name)) << role << " „" << name << "“";
  }
  for (const auto& [role, name] : objects) {
    if (role != "push button") continue;
    EXPECT_NE(name, "") << dump(objects);
    // The toolkit's names of the find bar's icons. (Under Wayland the title
    // bar's buttons are the toolkit's too, named in the test's C locale.)
    for (const char* english : {"Up", "Down"}) EXPECT_NE(name, english);
  }
}

TEST(Bedienhilfen, DerDialogEinesSkriptsHatBenannteFelderUndKnoepfe) {
  window_test::portal().add_page("/frage", "<!DOCTYPE html><title>Frage</title><p>Bitte antworten");
  ASSERT_TRUE(app_test::open_page(window_test::portal().url("/frage")));
  webkit_web_view_evaluate_javascript(app_test::main_view(), "setTimeout(() => prompt('Ihre Kundennummer?', ''))",
                                      -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window_test::spin_until([] { return !window_test::message_dialogs().empty(); }));
  GtkMessageDialog* dialog = window_test::message_dialogs().back();

  const Objects objects = accessible_objects();
  for (const auto& [role, name] : Objects{{"alert", "ZELTIR HUB"},
                                          {"text", "Ihre Kundennummer?"},
                                          {"push button", "OK"},
                                          {"push button", "Abbrechen"}}) {
    EXPECT_TRUE(has(objects, role, name)) << role << " „" << name << "“\n" << dump(objects);
  }
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(dialog), "Abbrechen"));
  EXPECT_TRUE(window_test::spin_until([] { return window_test::message_dialogs().empty(); }));
}

}  // namespace
