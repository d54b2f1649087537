// What a screen reader finds of the window's own controls and dialogs, read
// through AT-SPI as it reads them (support/accessible_tree.cpp, another
// process): German names for the find bar's entry and buttons, its close
// button included, none of the toolkit's English icon names, and the
// application's own dialogs (a script's, a download's notice, the question
// about a page that hangs) with named texts, fields and buttons, and named
// progress bars.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app_window.hpp"
#include "menu_widgets.hpp"
#include "support/app_application.hpp"
#include "support/case_name.hpp"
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

// One of the application's own dialogs, brought up as a page or a download
// brings it up, and what a screen reader must find in it.
struct Dialogfall {
  const char* name;
  std::function<GtkMessageDialog*()> zeigen;
  Objects erwartet;
  const char* antwort;  // the button that closes it
};

void PrintTo(const Dialogfall& fall, std::ostream* out) { *out << fall.name; }

GtkMessageDialog* eingabe() {
  window_test::portal().add_page("/frage", "<!DOCTYPE html><title>Frage</title><p>Bitte antworten");
  if (!app_test::open_page(window_test::portal().url("/frage"))) return nullptr;
  if (app_test::in_page("setTimeout(() => prompt('Ihre Kundennummer?', '')), 'los'") != "los") return nullptr;
  return app_test::dialog_saying("Ihre Kundennummer?");
}

// The second of a page's messages in a row carries the box that mutes it.
GtkMessageDialog* zweite_meldung() {
  window_test::portal().add_page("/meldungen", "<!DOCTYPE html><title>Meldungen</title><p>Zwei Meldungen");
  if (!app_test::open_page(window_test::portal().url("/meldungen"))) return nullptr;
  if (app_test::in_page("setTimeout(() => { alert('Erste Meldung'); alert('Zweite Meldung'); }), 'los'") != "los") {
    return nullptr;
  }
  GtkMessageDialog* erste = app_test::dialog_saying("Erste Meldung");
  if (erste == nullptr || !window_test::click_button(GTK_DIALOG(erste), "OK")) return nullptr;
  return app_test::dialog_saying("Zweite Meldung");
}

GtkMessageDialog* download_hinweis() {
  window_test::portal().add_download("/bericht", "Bericht.pdf", "Inhalt");
  window_test::portal().add_page("/berichte",
                                  "<!DOCTYPE html><title>Berichte</title><a id=bericht href=/bericht>Bericht</a>");
  if (!app_test::open_page(window_test::portal().url("/berichte"))) return nullptr;
  if (!app_test::click("document.getElementById('bericht')")) return nullptr;
  return app_test::dialog_saying("„Bericht.pdf“ wurde im Ordner „Downloads“ gespeichert.");
}

GtkMessageDialog* haengende_seite() {
  window_test::portal().add_page(
      "/kreisel", "<!DOCTYPE html><title>Kreisel</title><button id=los onclick='for (;;) {}'>Los</button>");
  if (!app_test::open_page(window_test::portal().url("/kreisel"))) return nullptr;
  if (!app_test::click("document.getElementById('los')")) return nullptr;
  app_test::keep_clicking_until_unresponsive();
  return app_test::dialog_saying("Die Seite reagiert nicht.");
}

class DialogeFuerBildschirmleser : public testing::TestWithParam<Dialogfall> {};

TEST_P(DialogeFuerBildschirmleser, HabenBenannteFelderUndKnoepfe) {
  GtkMessageDialog* dialog = GetParam().zeigen();
  ASSERT_NE(dialog, nullptr);

  const Objects objects = accessible_objects();
  for (const auto& [role, name] : GetParam().erwartet) {
    EXPECT_TRUE(has(objects, role, name)) << role << " „" << name << "“\n" << dump(objects);
  }
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(dialog), GetParam().antwort));
  EXPECT_TRUE(window_test::spin_until([] { return window_test::message_dialogs().empty(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Bedienhilfen, DialogeFuerBildschirmleser,
    testing::Values(
        Dialogfall{"Eingabe", eingabe,
                   {{"alert", "ZELTIR HUB"},
                    {"text", "Ihre Kundennummer?"},
                    {"push button", "OK"},
                    {"push button", "Abbrechen"}},
                   "Abbrechen"},
        Dialogfall{"ZweiteMeldung", zweite_meldung,
                   {{"alert", "ZELTIR HUB"},
                    {"label", "Zweite Meldung"},
                    {"check box", "Keine weiteren Dialoge dieser Seite anzeigen"},
                    {"push button", "OK"}},
                   "OK"},
        Dialogfall{"Downloadhinweis", download_hinweis,
                   {{"alert", "ZELTIR HUB"},
                    {"label", "„Bericht.pdf“ wurde im Ordner „Downloads“ gespeichert."},
                    {"push button", "Im Ordner zeigen"},
                    {"push button", "OK"}},
                   "OK"},
        Dialogfall{"HaengendeSeite", haengende_seite,
                   {{"alert", "ZELTIR HUB"},
                    {"label", "Die Seite reagiert nicht."},
                    {"push button", "Seite beenden"},
                    {"push button", "Warten"}},
                   "Seite beenden"}),
    zeltir::test::CaseName());

// The names of the window's progress bars, sorted.
std::vector<std::string> progress_bar_names() {
  std::vector<std::string> namen;
  window_test::find_widget(GTK_WIDGET(app_test::main_window()), [&](GtkWidget* widget) {
    if (GTK_IS_PROGRESS_BAR(widget)) {
      const char* name = atk_object_get_name(gtk_widget_get_accessible(widget));
      namen.emplace_back(name ? name : "");
    }
    return false;
  });
  std::sort(namen.begin(), namen.end());
  return namen;
}

// The loading bar is named as the screen reader announces it, whether shown
// at the moment or not; so is the bar of each running download, with its file.
TEST(Bedienhilfen, LadebalkenUndDownloadfortschrittHabenDeutscheNamen) {
  window_test::portal().add_held_download("/jahresbericht", "Jahresbericht.pdf", std::string(4096, '%'));
  window_test::portal().add_page(
      "/jahresberichte", "<!DOCTYPE html><title>Berichte</title><a id=bericht href=/jahresbericht>Bericht</a>");
  ASSERT_TRUE(app_test::open_page(window_test::portal().url("/jahresberichte")));
  EXPECT_EQ(progress_bar_names(), std::vector<std::string>{"Seite wird geladen"});
  ASSERT_TRUE(app_test::click("document.getElementById('bericht')"));
  ASSERT_TRUE(window_test::spin_until([] { return progress_bar_names().size() == 2; }, 30s));
  EXPECT_EQ(progress_bar_names(),
            (std::vector<std::string>{"Fortschritt des Downloads „Jahresbericht.pdf“", "Seite wird geladen"}));
  window_test::portal().finish_held_responses("Ende");
  GtkMessageDialog* hinweis = app_test::dialog_saying("„Jahresbericht.pdf“ wurde im Ordner „Downloads“ gespeichert.");
  ASSERT_NE(hinweis, nullptr);
  EXPECT_TRUE(window_test::click_button(GTK_DIALOG(hinweis), "OK"));
}

}  // namespace
