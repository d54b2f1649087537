// Downloads in the portal window, as the user meets them: where the file
// lands and under which name, the notices, showing the file in its folder,
// refused downloads, and destinations that must never be replaced.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app_child_process.hpp"
#include "app_window.hpp"
#include "support/app_application.hpp"
#include "support/fake_file_manager.hpp"
#include "support/fake_opener.hpp"
#include "menu_widgets.hpp"
#include "support/window_test.hpp"
#include "url/url.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using app_test::main_view;
using app_test::shown_address;
using window_test::app;
using window_test::portal;

// Bytes that a text-mode write or a stray conversion would change.
const std::string kErste("%PDF-1.7\r\n\0\xff\xfe erste Rechnung\n", 30);
const std::string kZweite("%PDF-1.7\r\n\0\xff\xfe zweite Rechnung\n", 31);
const std::string kFremd = "gehört einem anderen Programm";
// The start of a held download: enough for the web view to look at before it
// chooses where the file goes.
const std::string kAnfang(4096, '%');

const std::string kGespeichert = "„Rechnung2024.pdf“ wurde im Ordner „Downloads“ gespeichert.";
const std::string kAbgebrochen = "Die Verbindung zum Portal ist abgebrochen.";

// The failure notice's text for the file `name`, with the reason sentence `why`.
std::string not_saved(const std::string& name, const std::string& why = "") {
  return "„" + name + "“ konnte nicht gespeichert werden. " + (why.empty() ? "" : why + " ") +
         "Bitte versuchen Sie es noch einmal.";
}

fs::path home() {
  const char* value = std::getenv("HOME");
  return value ? fs::path(value) : fs::path();
}

fs::path downloads() { return home() / "Downloads"; }

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Which file stands at `path` (device and inode); a replacement with the same bytes differs.
std::pair<dev_t, ino_t> identity(const fs::path& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return {0, 0};
  return {st.st_dev, st.st_ino};
}

// Every entry of the Downloads folder, hidden ones included, sorted.
std::vector<std::string> entries() {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& e : fs::directory_iterator(downloads(), ignored)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What the web view has done so far: downloads ended, whatever the outcome
// (counted after the window's own handlers, so a counted download's notice
// is posted), and navigations it asked the window about (counted as they are
// asked; the window answers within the same call).
struct Seen {
  std::size_t ended_downloads = 0;
  std::size_t navigation_questions = 0;
};

Seen& seen() {
  static Seen counts;
  return counts;
}

void watch_web_view(WebKitWebView* view) {
  static bool connected = false;
  if (connected) return;
  connected = true;
  g_signal_connect(webkit_web_view_get_context(view), "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                     g_signal_connect(download, "finished",
                                      G_CALLBACK(+[](WebKitDownload*, gpointer) { ++seen().ended_downloads; }), nullptr);
                   }),
                   nullptr);
  // An emission hook: the window's own handler ends the emission.
  g_signal_add_emission_hook(
      g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW), 0,
      +[](GSignalInvocationHint*, guint, const GValue* values, gpointer) -> gboolean {
        if (g_value_get_enum(&values[2]) == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
          ++seen().navigation_questions;
        }
        return TRUE;
      },
      nullptr, nullptr);
}

std::vector<GtkMessageDialog*> notices() { return window_test::message_dialogs(); }

// A process's first download takes seconds on a busy machine, where later
// ones take milliseconds: a bound well above that.
GtkMessageDialog* wait_for_notice() {
  if (!window_test::spin_until([] { return !notices().empty(); }, 30s)) return nullptr;
  return notices().front();
}

// Answers every notice, also those that waited for the ones before.
void close_notices() {
  do {
    for (GtkMessageDialog* notice : notices()) window_test::click_button(GTK_DIALOG(notice), "OK");
  } while (window_test::spin_until([] { return !notices().empty(); }, 300ms));
}

// Adds a link that `script` sets up as `a` to the page and clicks it, as the user would.
void click(WebKitWebView* view, const std::string& script) {
  window_test::evaluate(view, "{ const a = document.createElement('a'); " + script +
                                  " document.body.append(a); a.click(); } 0");
}

std::string message_of(GtkMessageDialog* notice) { return notice ? window_test::texts(notice).message : "(none)"; }

class Downloads : public testing::Test {
 protected:
  void SetUp() override {
    window_ = app()->window("main");
    ASSERT_NE(window_, nullptr);
    watch_web_view(main_view());
    close_notices();
    std::error_code ignored;
    fs::remove_all(downloads(), ignored);
    fs::create_directories(downloads());
    portal().add_page("/", "<!DOCTYPE html><title>Start</title><p>Portal</p>");
    portal().add_page("/konto", "<!DOCTYPE html><title>Konto</title><p>Ihre Rechnungen</p>");
    ASSERT_TRUE(window_->navigate(*url::parse_optional(portal().url("/konto"))));
    ASSERT_TRUE(window_test::spin_until([&] {
      return !webkit_web_view_is_loading(main_view()) && shown_address() == portal().url("/konto");
    })) << "shows " << shown_address() << (webkit_web_view_is_loading(main_view()) ? ", loading" : "");
  }

  void TearDown() override { close_notices(); }

  void click_link(const std::string& href) { click(main_view(), "a.href = '" + href + "';"); }

  // Starts a download from the page's portal, and waits until the web view has chosen its destination.
  void start_held_download(const std::string& path, const fs::path& destination) {
    click_link(path);
    ASSERT_TRUE(window_test::spin_until([&] { return fs::exists(destination); })) << destination;
  }

  // Into an empty Downloads folder, a click on a link to `path` saves `bytes` as `name`.
  void expect_saved_afresh(const std::string& path, const std::string& name, const std::string& bytes) {
    fs::remove_all(downloads());
    click_link(path);
    EXPECT_EQ(message_of(wait_for_notice()), "„" + name + "“ wurde im Ordner „Downloads“ gespeichert.");
    EXPECT_EQ(read(downloads() / name), bytes);
    close_notices();
  }

  // The notice is the only one, of this kind, with these texts, and sits on the window.
  void expect_only_notice(GtkMessageDialog* notice, GtkMessageType kind, const std::string& message,
                          const std::vector<std::string>& buttons) {
    const auto texts = window_test::texts(notice);
    EXPECT_EQ(texts.title, "ZELTIR HUB");
    EXPECT_EQ(texts.message, message);
    EXPECT_EQ(texts.buttons, buttons);
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(notice, "message-type", &type, nullptr);
    EXPECT_EQ(type, kind);
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(notice)), window_test::gtk_window(window_));
    EXPECT_EQ(notices().size(), 1u);
  }

  shell::WebViewWindow* window_ = nullptr;
};

TEST_F(Downloads, LandenImDownloadordnerUnterDemSicherenNamenNebenFrueherenDateien) {
  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kErste);
  click_link("/rechnung");
  EXPECT_EQ(message_of(wait_for_notice()), kGespeichert);
  close_notices();
  EXPECT_EQ(read(downloads() / "Rechnung2024.pdf"), kErste);
  const auto first = identity(downloads() / "Rechnung2024.pdf");

  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kZweite);
  click_link("/rechnung");
  EXPECT_EQ(message_of(wait_for_notice()), "„Rechnung2024 (1).pdf“ wurde im Ordner „Downloads“ gespeichert.");
  EXPECT_EQ(read(downloads() / "Rechnung2024 (1).pdf"), kZweite);
  EXPECT_EQ(read(downloads() / "Rechnung2024.pdf"), kErste);
  EXPECT_EQ(identity(downloads() / "Rechnung2024.pdf"), first);
  EXPECT_EQ(entries(), (std::vector<std::string>{"Rechnung2024 (1).pdf", "Rechnung2024.pdf"}));
  // The page stays where it was.
  EXPECT_EQ(shown_address(), portal().url("/konto"));
}

// A page that starts 200 downloads puts up one notice at a time: what ends
// meanwhile waits and comes in the next notice, counted.
TEST_F(Downloads, EinSturmVonDownloadsZeigtImmerNurEinenHinweis) {
  constexpr int kAnzahl = 200;
  for (int i = 1; i <= kAnzahl; ++i) {
    portal().add_download("/sturm/" + std::to_string(i), "sturm-" + std::to_string(i) + ".txt", "Inhalt");
  }
  const auto saved = [] {
    return std::count_if(fs::directory_iterator(downloads()), fs::directory_iterator(),
                         [](const fs::directory_entry& e) { return e.path().filename().string().starts_with("sturm-"); });
  };
  // Frames, so that no download replaces the one before, as a second link of the window would.
  window_test::evaluate(main_view(), "for (let i = 1; i <= " + std::to_string(kAnzahl) +
                                         "; ++i) { const f = document.createElement('iframe'); f.src = '/sturm/' + i;"
                                         " document.body.append(f); } 0");
  std::size_t most = 0;
  int counted = 0;  // the files the notices name
  ASSERT_TRUE(window_test::spin_until(
      [&] {
        const auto shown = notices();
        most = std::max(most, shown.size());
        if (shown.size() == 1 && saved() == kAnzahl) {
          const std::string text = message_of(shown.front());
          counted += text.starts_with("„") ? 1 : std::atoi(text.c_str());
          window_test::click_button(GTK_DIALOG(shown.front()), "OK");
        }
        return counted == kAnzahl;
      },
      120s))
      << saved() << " saved, " << counted << " named";
  std::printf("at most %zu notice(s) on screen during a storm of %d downloads\n", most, kAnzahl);
  EXPECT_EQ(most, 1u);
  EXPECT_FALSE(window_test::spin_until([] { return !notices().empty(); }, 1s));
}

TEST_F(Downloads, DerErfolgshinweisNenntDieDateiUndSitztAmFenster) {
  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kErste);
  click_link("/rechnung");
  GtkMessageDialog* notice = wait_for_notice();
  ASSERT_NE(notice, nullptr);
  expect_only_notice(notice, GTK_MESSAGE_INFO, kGespeichert, {"OK", "Im Ordner zeigen"});
  // Never modal, and the application's: the window stays closable and Ctrl+Q reaches it.
  EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(notice)));
  EXPECT_NE(gtk_window_get_application(GTK_WINDOW(notice)), nullptr);
  GtkWidget* standard = gtk_window_get_default_widget(GTK_WINDOW(notice));
  ASSERT_TRUE(standard && GTK_IS_BUTTON(standard));
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(standard)), "Im Ordner zeigen");
}

// A fresh account often has none: it is made at the first download.
TEST_F(Downloads, EinFehlenderDownloadordnerWirdAngelegtUndDieDateiGespeichert) {
  fs::remove_all(downloads());
  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kErste);
  click_link("/rechnung");
  GtkMessageDialog* notice = wait_for_notice();
  ASSERT_NE(notice, nullptr);
  expect_only_notice(notice, GTK_MESSAGE_INFO, kGespeichert, {"OK", "Im Ordner zeigen"});
  EXPECT_EQ(read(downloads() / "Rechnung2024.pdf"), kErste);
  EXPECT_EQ(entries(), std::vector<std::string>{"Rechnung2024.pdf"});
}

// A folder that goes away during the transfer: nothing is made anew.
TEST_F(Downloads, EinWaehrendDerUebertragungEntfernterDownloadordnerEndetImFehlerhinweis) {
  portal().add_held_download("/rechnung", "Rechnung:2024?.pdf", kAnfang);
  start_held_download("/rechnung", downloads() / "Rechnung2024.pdf");
  // The engine may still be making its file in the private folder while the
  // folder is removed, as a user's file manager would race with it too.
  ASSERT_TRUE(window_test::spin_until([] {
    std::error_code error;
    fs::remove_all(downloads(), error);
    return !error && !fs::exists(downloads());
  }));
  portal().finish_held_responses(kErste);
  EXPECT_EQ(message_of(wait_for_notice()), not_saved("Rechnung2024.pdf"));
  EXPECT_FALSE(fs::exists(downloads()));
}

struct RevealCase {
  const char* title;
  const char* suggested_name;
  const char* folder;  // the folder Downloads links to; empty: Downloads is a plain folder
  const char* saved_name;
  const char* uri_end;  // of the URI the file manager gets, as GIO escapes it
};

const RevealCase kRevealCases[] = {
    {"einfacher Ordner", "Rechnung:2024?.pdf", "", "Rechnung2024.pdf", "/Downloads/Rechnung2024.pdf"},
    {"verlinkter Ordner, Zeichen zum Maskieren", "Übersicht März.pdf", "Meine Ablage", "Übersicht März.pdf",
     "/Meine%20Ablage/%C3%9Cbersicht%20M%C3%A4rz.pdf"},
};

TEST_F(Downloads, ImOrdnerZeigenGibtDemDateimanagerDieKanonischeDateiUri) {
  window_test::FakeFileManager file_manager;
  ASSERT_TRUE(file_manager.wait_until_owned());
  for (const RevealCase& c : kRevealCases) {
    SCOPED_TRACE(c.title);
    fs::remove_all(downloads());
    if (*c.folder) {
      fs::remove_all(home() / c.folder);
      fs::create_directories(home() / c.folder);
      fs::create_directory_symlink(c.folder, downloads());
    } else {
      fs::create_directories(downloads());
    }
    const std::size_t calls = file_manager.show_items_calls().size();
    portal().add_download("/datei", c.suggested_name, kErste);
    click_link("/datei");
    GtkMessageDialog* notice = wait_for_notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(window_test::texts(notice).message,
              std::string("„") + c.saved_name + "“ wurde im Ordner „Downloads“ gespeichert.");
    ASSERT_TRUE(window_test::click_button(GTK_DIALOG(notice), "Im Ordner zeigen"));
    ASSERT_TRUE(window_test::spin_until([&] { return file_manager.show_items_calls().size() > calls; }));

    gchar* uri = g_filename_to_uri(fs::canonical(downloads() / c.saved_name).c_str(), nullptr, nullptr);
    const std::string expected = uri ? uri : "";
    g_free(uri);
    const auto& call = file_manager.show_items_calls().back();
    ASSERT_EQ(call.uris.size(), 1u);
    EXPECT_EQ(call.uris[0], expected);
    EXPECT_TRUE(call.uris[0].starts_with("file:///")) << call.uris[0];
    EXPECT_TRUE(call.uris[0].ends_with(c.uri_end)) << call.uris[0];
    EXPECT_EQ(call.startup_id, "");
    EXPECT_TRUE(window_test::spin_until([] { return notices().empty(); }));
  }
  fs::remove(downloads());

  // "OK" shows nothing.
  fs::create_directories(downloads());
  const std::size_t calls = file_manager.show_items_calls().size();
  click_link("/datei");
  ASSERT_NE(wait_for_notice(), nullptr);
  close_notices();
  window_test::spin_for(500ms);
  EXPECT_EQ(file_manager.show_items_calls().size(), calls);
}

// Refusals show nothing. A page cannot hand the window a foreign download:
// the engine turns a download link to another origin, and a download
// redirected there, into a page load, which the navigation guard decides like
// any other link before a request is made. Only the web view's own API asks
// the download hook about one, and the hook refuses it.
struct Refusal {
  const char* title;
  void (*start)(WebKitWebView* view, const std::string& foreign_url);
  // What the web view does until it is settled.
  std::size_t ended_downloads;
  std::size_t navigation_questions;
};

void download_foreign(WebKitWebView* view, const std::string& foreign_url) {
  g_object_unref(webkit_web_view_download_uri(view, foreign_url.c_str()));
}

void download_data(WebKitWebView* view, const std::string&) {
  g_object_unref(webkit_web_view_download_uri(view, "data:application/pdf;base64,JVBERi0xLjc="));
}

void link_to_data(WebKitWebView* view, const std::string&) {
  click(view, "a.href = 'data:application/pdf;base64,JVBERi0xLjc='; a.download = 'Rechnung.pdf';");
}

void link_to_foreign(WebKitWebView* view, const std::string& foreign_url) {
  click(view, "a.href = '" + foreign_url + "'; a.download = 'Rechnung.pdf';");
}

void redirect_to_foreign(WebKitWebView* view, const std::string& foreign_url) {
  portal().add_redirect("/weiter", foreign_url);
  click(view, "a.href = '/weiter'; a.download = 'Rechnung.pdf';");
}

const Refusal kRefusals[] = {
    {"fremder Ursprung, von der Webansicht erfragt", download_foreign, 1, 0},
    {"data-URL, von der Webansicht erfragt", download_data, 1, 0},
    {"data-URL hinter einem Link mit download-Attribut", link_to_data, 0, 1},
    {"fremder Ursprung hinter einem Link mit download-Attribut", link_to_foreign, 0, 1},
    // The engine withdraws the download, then asks about the redirect target as a page.
    {"Portallink mit download-Attribut, zu einem fremden Ursprung umgeleitet", redirect_to_foreign, 1, 2},
};

// Neither a file manager on the bus nor a program for folders: „Im Ordner
// zeigen“ says so, once. (Run on its own, without the fake opener, which
// takes file addresses too.)
TEST_F(Downloads, ImOrdnerZeigenOhneDateimanagerUndOrdnerprogrammSagtEs) {
  if (window_test::fake_opener_registered()) GTEST_SKIP() << "the fake opener takes folders";
  if (GAppInfo* folders = g_app_info_get_default_for_type("inode/directory", FALSE)) {
    g_object_unref(folders);
    GTEST_SKIP() << "this machine has a program for folders";
  }
  portal().add_download("/datei", "Rechnung.pdf", kErste);
  click_link("/datei");
  GtkMessageDialog* saved = wait_for_notice();
  ASSERT_NE(saved, nullptr);
  ASSERT_TRUE(window_test::click_button(GTK_DIALOG(saved), "Im Ordner zeigen"));
  ASSERT_TRUE(window_test::spin_until([&] { return notices().size() == 1 && notices().front() != saved; }));
  expect_only_notice(notices().front(), GTK_MESSAGE_WARNING,
                     "Zum Zeigen von Ordnern ist auf diesem Rechner weder ein Dateimanager noch ein Programm "
                     "eingerichtet.",
                     {"OK"});
  window_test::spin_for(300ms);
  EXPECT_EQ(notices().size(), 1u);
}

TEST_F(Downloads, AbgelehnteDownloadsSchreibenNichtsUndZeigenKeinenHinweis) {
  zeltir::test::TestPortal foreign;
  foreign.add_download("/datei", "Fremd.pdf", kFremd);
  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kErste);
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.title);
    fs::remove_all(downloads());
    fs::create_directories(downloads());
    const Seen before = seen();
    r.start(main_view(), foreign.url("/datei"));
    // The engine reports the downloads as failed; the window must not.
    EXPECT_TRUE(window_test::spin_until([&] {
      return seen().ended_downloads >= before.ended_downloads + r.ended_downloads &&
             seen().navigation_questions >= before.navigation_questions + r.navigation_questions;
    }));
    // A portal download afterwards: its notice comes after any the refusal caused.
    click_link("/rechnung");
    ASSERT_NE(wait_for_notice(), nullptr);
    window_test::spin_for(300ms);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(message_of(notices().front()), kGespeichert);
    EXPECT_EQ(entries(), std::vector<std::string>{"Rechnung2024.pdf"});
    close_notices();
  }
  // Only the web view's own request reached the foreign portal.
  EXPECT_EQ(foreign.requests_for("/datei").size(), 1u);
  EXPECT_EQ(shown_address(), portal().url("/konto"));
}

// A portal page's blob URL is the portal's own.
TEST_F(Downloads, EinBlobDownloadDesPortalsWirdGespeichert) {
  click(main_view(), "a.href = URL.createObjectURL(new Blob(['Inhalt aus dem Blob'])); a.download = 'Notiz.txt';");
  EXPECT_EQ(message_of(wait_for_notice()), "„Notiz.txt“ wurde im Ordner „Downloads“ gespeichert.");
  EXPECT_EQ(read(downloads() / "Notiz.txt"), "Inhalt aus dem Blob");
  EXPECT_EQ(entries(), std::vector<std::string>{"Notiz.txt"});
}

// The destination is free when it is chosen and taken when the file is written.
// Whatever took it stays as it is, the download fails, and nothing is left over.

TEST_F(Downloads, EinVerwaisterLinkAmGewaehltenNamenWirdNichtVerfolgt) {
  // A dangling link counts as free when the name is chosen; writing through
  // it would create the file it points to. The next name is taken instead.
  const fs::path elsewhere = home() / "woanders.pdf";
  fs::remove(elsewhere);
  fs::create_symlink(elsewhere, downloads() / "Rechnung2024.pdf");
  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kErste);
  click_link("/rechnung");
  EXPECT_EQ(message_of(wait_for_notice()), "„Rechnung2024 (1).pdf“ wurde im Ordner „Downloads“ gespeichert.");
  EXPECT_TRUE(fs::is_symlink(downloads() / "Rechnung2024.pdf"));
  EXPECT_EQ(fs::read_symlink(downloads() / "Rechnung2024.pdf"), elsewhere);
  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_EQ(read(downloads() / "Rechnung2024 (1).pdf"), kErste);
  EXPECT_EQ(entries(), (std::vector<std::string>{"Rechnung2024 (1).pdf", "Rechnung2024.pdf"}));
}

struct TakeOver {
  const char* title;
  void (*take)(const fs::path& destination);
};

// As a program saving a file does: a new file renamed over the name.
void replace_by_rename(const fs::path& destination) {
  const fs::path other = destination.parent_path() / "anderes-programm.tmp";
  write(other, kFremd);
  fs::rename(other, destination);
}

void write_into(const fs::path& destination) { write(destination, kFremd); }

void remove_and_create(const fs::path& destination) {
  fs::remove(destination);
  write(destination, kFremd);
}

const TakeOver kTakeOvers[] = {
    {"darüber umbenannt", replace_by_rename},
    {"in die leere Datei dort geschrieben", write_into},
    {"entfernt und neu angelegt", remove_and_create},
};

TEST_F(Downloads, EinWaehrendDerUebertragungBelegtesZielBleibtUndDerDownloadScheitert) {
  const fs::path destination = downloads() / "Rechnung2024.pdf";
  for (const TakeOver& t : kTakeOvers) {
    SCOPED_TRACE(t.title);
    fs::remove_all(downloads());
    fs::create_directories(downloads());
    portal().add_held_download("/rechnung", "Rechnung:2024?.pdf", kAnfang);
    start_held_download("/rechnung", destination);
    t.take(destination);
    const auto taken = identity(destination);
    portal().finish_held_responses(kErste);
    EXPECT_EQ(message_of(wait_for_notice()), not_saved("Rechnung2024.pdf"));
    EXPECT_EQ(read(destination), kFremd);
    EXPECT_EQ(identity(destination), taken);
    EXPECT_EQ(entries(), std::vector<std::string>{"Rechnung2024.pdf"});
    close_notices();
  }
}

// The download indicator of the window, found by its name.
GtkWidget* indicator(GtkWidget* widget) {
  if (g_strcmp0(gtk_widget_get_name(widget), "download-indicator") == 0) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* child = children; child && !found; child = child->next) found = indicator(GTK_WIDGET(child->data));
  g_list_free(children);
  return found;
}

std::vector<GtkWidget*> mapped_children(GtkWidget* container) {
  std::vector<GtkWidget*> mapped;
  GList* children = gtk_container_get_children(GTK_CONTAINER(container));
  for (GList* child = children; child; child = child->next) {
    if (gtk_widget_get_mapped(GTK_WIDGET(child->data))) mapped.push_back(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return mapped;
}

// The lines of the indicator the user sees, top to bottom: a row for each
// shown download, then the line that counts the others; none while it is not seen.
std::vector<GtkWidget*> shown_lines(shell::WebViewWindow* window) {
  GtkWidget* box = indicator(GTK_WIDGET(window_test::gtk_window(window)));
  if (!box || !gtk_widget_get_mapped(box)) return {};
  return mapped_children(box);
}

using Lines = std::vector<std::string>;

// What each line says: a row's first text, or the counting line's.
Lines indicated(shell::WebViewWindow* window) {
  Lines texts;
  for (GtkWidget* line : shown_lines(window)) {
    GtkWidget* label = GTK_IS_LABEL(line) ? line : window_test::find_widget(line, GTK_TYPE_LABEL);
    texts.push_back(label ? gtk_label_get_text(GTK_LABEL(label)) : "(no text)");
  }
  return texts;
}

// The `part`th widget of the shown row `row`, or null.
GtkWidget* row_part(shell::WebViewWindow* window, std::size_t row, std::size_t part) {
  const std::vector<GtkWidget*> lines = shown_lines(window);
  if (row >= lines.size() || !GTK_IS_BOX(lines[row])) return nullptr;
  const std::vector<GtkWidget*> parts = mapped_children(lines[row]);
  return part < parts.size() ? parts[part] : nullptr;
}

// What a row says of the bytes done, beside the name: its second part.
std::string progress_shown(shell::WebViewWindow* window, std::size_t row) {
  GtkWidget* part = row_part(window, row, 1);
  return part && GTK_IS_LABEL(part) ? gtk_label_get_text(GTK_LABEL(part)) : "";
}

// A row's own button, its last part.
GtkWidget* cancel_button(shell::WebViewWindow* window, std::size_t row) {
  GtkWidget* part = row_part(window, row, 3);
  return part && GTK_IS_BUTTON(part) ? part : nullptr;
}

int top_of(GtkWidget* widget) {
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &x, &y);
  return y;
}

// Where the window stands and how big the page is.
std::vector<int> placement_and_content(shell::WebViewWindow* window) {
  int x = 0, y = 0, width = 0, height = 0;
  gtk_window_get_position(window_test::gtk_window(window), &x, &y);
  gtk_window_get_size(window_test::gtk_window(window), &width, &height);
  GtkAllocation content{};
  gtk_widget_get_allocation(GTK_WIDGET(main_view()), &content);
  return {x, y, width, height, content.x, content.y, content.width, content.height};
}

// While downloads run the window shows a row for each at the bottom, the
// oldest at the top, changing neither its placement nor the page's size;
// when the last ends the indicator goes.
TEST_F(Downloads, LaufendeDownloadsZeigtDasFensterUntenAn) {
  portal().add_held_download("/erste", "Monatsbericht.csv", kAnfang);
  portal().add_held_download("/zweite", "Anlage.pdf", kAnfang);
  EXPECT_EQ(indicated(window_), Lines{});
  const std::vector<int> before = placement_and_content(window_);

  start_held_download("/erste", downloads() / "Monatsbericht.csv");
  ASSERT_TRUE(window_test::spin_until([&] { return !indicated(window_).empty(); }));
  EXPECT_EQ(indicated(window_), Lines{"„Monatsbericht.csv“ wird heruntergeladen …"});
  // Its bottom edge near the page's, in the window's coordinates.
  GtkWidget* box = indicator(GTK_WIDGET(window_test::gtk_window(window_)));
  GtkWidget* page = GTK_WIDGET(main_view());
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_widget_get_allocated_height(box) > 1; }));
  int box_bottom = 0, page_bottom = 0, x = 0;
  gtk_widget_translate_coordinates(box, gtk_widget_get_toplevel(box), 0, gtk_widget_get_allocated_height(box), &x,
                                   &box_bottom);
  gtk_widget_translate_coordinates(page, gtk_widget_get_toplevel(page), 0, gtk_widget_get_allocated_height(page), &x,
                                   &page_bottom);
  EXPECT_LE(box_bottom, page_bottom);
  EXPECT_GT(box_bottom, page_bottom - 40) << "at the bottom of the page";
  const int one_row = gtk_widget_get_allocated_height(box);

  start_held_download("/zweite", downloads() / "Anlage.pdf");
  ASSERT_TRUE(window_test::spin_until([&] { return indicated(window_).size() == 2; }));
  EXPECT_EQ(indicated(window_), (Lines{"„Monatsbericht.csv“ wird heruntergeladen …", "„Anlage.pdf“ wird heruntergeladen …"}));
  // The rows stack upwards from the same bottom edge, one under the other.
  ASSERT_TRUE(window_test::spin_until([&] { return gtk_widget_get_allocated_height(box) > one_row; }));
  const std::vector<GtkWidget*> rows = shown_lines(window_);
  EXPECT_LT(top_of(rows[0]), top_of(rows[1]));
  gtk_widget_translate_coordinates(box, gtk_widget_get_toplevel(box), 0, gtk_widget_get_allocated_height(box), &x,
                                   &box_bottom);
  EXPECT_LE(box_bottom, page_bottom);
  EXPECT_GT(box_bottom, page_bottom - 40) << "at the bottom of the page";
  EXPECT_LT(gtk_widget_get_allocated_height(box), 2 * one_row + 8) << "compact";
  EXPECT_EQ(placement_and_content(window_), before);

  const std::size_t ended = seen().ended_downloads;
  portal().finish_held_responses("Ende");
  ASSERT_TRUE(window_test::spin_until([&] { return seen().ended_downloads == ended + 2; }));
  EXPECT_TRUE(window_test::spin_until([&] { return indicated(window_).empty(); }));
  EXPECT_EQ(placement_and_content(window_), before);
}

GtkMenuItem* cancel_item(shell::WebViewWindow* window) {
  GtkMenuShell* view = menu_test::submenu(window_test::gtk_window(window), "Ansicht");
  return view ? menu_test::item(view, "Download abbrechen") : nullptr;
}

// Presses a row's button from the keyboard: focused, then Return or Space.
void press_by_keyboard(GtkWidget* button) {
  gtk_widget_grab_focus(button);  // the window's focus widget, whether or not the window is active
  EXPECT_TRUE(gtk_widget_is_focus(button));
  EXPECT_TRUE(gtk_widget_activate(button));  // as Return or Space on the focused button
}

// Two held downloads, the first cancelled by keyboard on its row's button,
// the second from the menu: nothing of either stays, and no notice comes,
// for the user chose it.
TEST_F(Downloads, AbgebrocheneDownloadsHinterlassenNichtsUndKeinenHinweis) {
  portal().add_held_download("/erste", "Monatsbericht.csv", kAnfang);
  portal().add_held_download("/zweite", "Anlage.pdf", kAnfang);
  ASSERT_NE(cancel_item(window_), nullptr);
  EXPECT_FALSE(gtk_widget_get_sensitive(GTK_WIDGET(cancel_item(window_))));
  start_held_download("/erste", downloads() / "Monatsbericht.csv");
  start_held_download("/zweite", downloads() / "Anlage.pdf");
  ASSERT_TRUE(window_test::spin_until([&] { return indicated(window_).size() == 2; }));
  // Each row its own bytes: the 4096 the portal sent before it held.
  EXPECT_TRUE(window_test::spin_until([&] { return progress_shown(window_, 0) == "4,1 kB"; }))
      << progress_shown(window_, 0);
  EXPECT_TRUE(window_test::spin_until([&] { return progress_shown(window_, 1) == "4,1 kB"; }))
      << progress_shown(window_, 1);
  EXPECT_TRUE(gtk_widget_get_sensitive(GTK_WIDGET(cancel_item(window_))));

  const std::vector<std::string> names = {"Monatsbericht.csv", "Anlage.pdf"};
  for (std::size_t row = 0; row < names.size(); ++row) {
    GtkWidget* button = cancel_button(window_, row);
    ASSERT_NE(button, nullptr) << row;
    EXPECT_EQ(gtk_button_get_label(GTK_BUTTON(button)), std::string("Abbrechen"));
    EXPECT_EQ(atk_object_get_name(gtk_widget_get_accessible(button)), "Download „" + names[row] + "“ abbrechen");
    EXPECT_TRUE(gtk_widget_get_can_focus(button));
  }
  const std::size_t ended = seen().ended_downloads;
  press_by_keyboard(cancel_button(window_, 0));
  ASSERT_TRUE(window_test::spin_until([&] { return seen().ended_downloads == ended + 1; }));
  EXPECT_EQ(indicated(window_), Lines{"„Anlage.pdf“ wird heruntergeladen …"});
  std::vector<std::string> left = entries();
  EXPECT_EQ(std::count(left.begin(), left.end(), "Monatsbericht.csv"), 0) << testing::PrintToString(left);
  EXPECT_EQ(left.size(), 2u) << "the second's placeholder and private folder";

  gtk_menu_item_activate(cancel_item(window_));
  ASSERT_TRUE(window_test::spin_until([&] { return seen().ended_downloads == ended + 2; }));
  EXPECT_TRUE(window_test::spin_until([&] { return indicated(window_).empty(); }));
  EXPECT_EQ(entries(), std::vector<std::string>{});
  EXPECT_FALSE(gtk_widget_get_sensitive(GTK_WIDGET(cancel_item(window_))));
  EXPECT_FALSE(window_test::spin_until([] { return !notices().empty(); }, 1s)) << message_of(notices().front());
  portal().finish_held_responses("Ende");
}

// Of two held downloads the second is cancelled by its own button: the
// first goes on and is saved, the only notice is its own, and nothing of the
// second stays.
TEST_F(Downloads, DerZweiteAbgebrocheneDownloadLaesstDenErstenWeiterlaufen) {
  portal().add_held_download("/erste", "Monatsbericht.csv", kAnfang);
  portal().add_held_download("/zweite", "Anlage.pdf", kAnfang);
  start_held_download("/erste", downloads() / "Monatsbericht.csv");
  start_held_download("/zweite", downloads() / "Anlage.pdf");
  ASSERT_TRUE(window_test::spin_until([&] { return indicated(window_).size() == 2; }));
  ASSERT_NE(cancel_button(window_, 1), nullptr);

  const std::size_t ended = seen().ended_downloads;
  press_by_keyboard(cancel_button(window_, 1));
  ASSERT_TRUE(window_test::spin_until([&] { return seen().ended_downloads == ended + 1; }));
  EXPECT_EQ(indicated(window_), Lines{"„Monatsbericht.csv“ wird heruntergeladen …"});
  // The keyboard is back on the page, not on the first's button.
  EXPECT_TRUE(gtk_widget_is_focus(GTK_WIDGET(main_view())));
  std::vector<std::string> left = entries();
  EXPECT_EQ(std::count(left.begin(), left.end(), "Anlage.pdf"), 0) << testing::PrintToString(left);
  EXPECT_EQ(left.size(), 2u) << "the first's placeholder and private folder";
  EXPECT_FALSE(window_test::spin_until([] { return !notices().empty(); }, 1s)) << message_of(notices().front());

  portal().finish_held_responses("Ende");
  ASSERT_TRUE(window_test::spin_until([&] { return seen().ended_downloads == ended + 2; }));
  EXPECT_EQ(message_of(wait_for_notice()), "„Monatsbericht.csv“ wurde im Ordner „Downloads“ gespeichert.");
  EXPECT_EQ(notices().size(), 1u);
  EXPECT_EQ(entries(), std::vector<std::string>{"Monatsbericht.csv"});
  EXPECT_EQ(read(downloads() / "Monatsbericht.csv"), kAnfang + "Ende");
  EXPECT_TRUE(indicated(window_).empty());
}

// Five held downloads: the oldest three have rows, a line counts the other
// two; the menu cancels the one in the top row, and the four left all have
// rows again.
TEST_F(Downloads, VieleDownloadsZeigenDreiZeilenUndZaehlenDenRest) {
  const std::vector<std::string> names = {"eins.pdf", "zwei.pdf", "drei.pdf", "vier.pdf", "fuenf.pdf"};
  for (const std::string& name : names) portal().add_held_download("/" + name, name, kAnfang);
  for (const std::string& name : names) start_held_download("/" + name, downloads() / name);
  ASSERT_TRUE(window_test::spin_until([&] { return indicated(window_).size() == 4; }));
  EXPECT_EQ(indicated(window_), (Lines{"„eins.pdf“ wird heruntergeladen …", "„zwei.pdf“ wird heruntergeladen …",
                                       "„drei.pdf“ wird heruntergeladen …", "und 2 weitere Dateien …"}));

  const std::size_t ended = seen().ended_downloads;
  gtk_menu_item_activate(cancel_item(window_));
  ASSERT_TRUE(window_test::spin_until([&] { return seen().ended_downloads == ended + 1; }));
  EXPECT_EQ(indicated(window_), (Lines{"„zwei.pdf“ wird heruntergeladen …", "„drei.pdf“ wird heruntergeladen …",
                                       "„vier.pdf“ wird heruntergeladen …", "„fuenf.pdf“ wird heruntergeladen …"}));
  std::vector<std::string> left = entries();
  EXPECT_EQ(std::count(left.begin(), left.end(), "eins.pdf"), 0) << testing::PrintToString(left);
  EXPECT_NE(cancel_button(window_, 3), nullptr) << "the row that moved up has its own button";

  portal().finish_held_responses("Ende");
  ASSERT_TRUE(window_test::spin_until([&] { return seen().ended_downloads == ended + 5; }));
  EXPECT_TRUE(window_test::spin_until([&] { return indicated(window_).empty(); }));
}

// A name with a paragraph of the page's choosing keeps it on disk, as the
// naming rules leave it, and the indicator, its button's name and the notice
// show it on one line with every invisible character visible.
TEST_F(Downloads, EinNameMitTrennzeichenZeigtSichAufEinerZeile) {
  const std::string name = "a.pdf\u2029Konto gesperrt.\u00AD\u3164";
  const std::string shown = "„a.pdf[U+2029]Konto gesperrt.[U+00AD][U+3164]“";
  portal().add_held_download("/gesperrt", name, kAnfang);
  start_held_download("/gesperrt", downloads() / name);
  ASSERT_TRUE(window_test::spin_until([&] { return !indicated(window_).empty(); }));
  EXPECT_EQ(indicated(window_), Lines{shown + " wird heruntergeladen …"});
  ASSERT_NE(cancel_button(window_, 0), nullptr);
  EXPECT_EQ(atk_object_get_name(gtk_widget_get_accessible(cancel_button(window_, 0))),
            "Download " + shown + " abbrechen");
  portal().finish_held_responses("Ende");
  EXPECT_EQ(message_of(wait_for_notice()), shown + " wurde im Ordner „Downloads“ gespeichert.");
  EXPECT_EQ(entries(), std::vector<std::string>{name});
}

// The second is named while the first is still under way.
TEST_F(Downloads, ZweiGleichzeitigeDownloadsEinesNamensErgebenZweiDateien) {
  portal().add_held_download("/erste", "Rechnung:2024?.pdf", "erste " + kAnfang);
  portal().add_held_download("/zweite", "Rechnung:2024?.pdf", "zweite " + kAnfang);
  start_held_download("/erste", downloads() / "Rechnung2024.pdf");
  start_held_download("/zweite", downloads() / "Rechnung2024 (1).pdf");
  portal().finish_held_responses("Rechnung");
  // One notice at a time: the second comes once the first is answered.
  std::vector<std::string> messages;
  for (int i = 0; i < 2; ++i) {
    GtkMessageDialog* notice = wait_for_notice();
    messages.push_back(message_of(notice));
    EXPECT_EQ(notices().size(), 1u);
    if (notice) window_test::click_button(GTK_DIALOG(notice), "OK");
  }
  std::sort(messages.begin(), messages.end());
  EXPECT_EQ(messages, (std::vector<std::string>{"„Rechnung2024 (1).pdf“ wurde im Ordner „Downloads“ gespeichert.",
                                                kGespeichert}));
  EXPECT_EQ(read(downloads() / "Rechnung2024.pdf"), "erste " + kAnfang + "Rechnung");
  EXPECT_EQ(read(downloads() / "Rechnung2024 (1).pdf"), "zweite " + kAnfang + "Rechnung");
  EXPECT_EQ(entries(), (std::vector<std::string>{"Rechnung2024 (1).pdf", "Rechnung2024.pdf"}));
}

// Answers that end before their announced length, as a server or a proxy
// that breaks off sends them. Nothing of them may stay.
struct CutOff {
  const char* title;
  std::string answer;
};

std::string attachment_head(const std::string& status_line, const std::string& framing) {
  return status_line + "\r\nContent-Type: application/pdf\r\n"
                       "Content-Disposition: attachment; filename=\"kaputt.pdf\"\r\n" +
         framing + "\r\n";
}

const std::string kSixteen = "%PDF-1.7 sechzeh";

// `bytes` in gzip's format, as a server that compresses sends them.
std::string gzipped(const std::string& bytes) {
  GZlibCompressor* compressor = g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, 9);
  std::string out(bytes.size() + 1024, '\0');
  gsize read = 0, written = 0;
  g_converter_convert(G_CONVERTER(compressor), bytes.data(), bytes.size(), out.data(), out.size(),
                      G_CONVERTER_INPUT_AT_END, &read, &written, nullptr);
  g_object_unref(compressor);
  out.resize(written);
  return out;
}

// A report of 100 000 bytes, and the same compressed.
const std::string kBericht = [] {
  std::string csv;
  for (int row = 0; csv.size() < 100000; ++row) csv += "Zeile;" + std::to_string(row % 10) + ";Betrag;0,00\n";
  return csv.substr(0, 100000);
}();
const std::string kBerichtGz = gzipped(kBericht);

std::string gzip_head(const std::string& status_line) {
  return attachment_head(status_line, "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(kBerichtGz.size()) + "\r\n");
}

const CutOff kCutOffs[] = {
    {"HTTP/1.0", attachment_head("HTTP/1.0 200 OK", "Content-Length: 100000\r\n") + kSixteen},
    {"HTTP/1.1", attachment_head("HTTP/1.1 200 OK", "Content-Length: 100000\r\n") + kSixteen},
    {"HTTP/1.1, Verbindung schließt", attachment_head("HTTP/1.1 200 OK", "Content-Length: 100000\r\nConnection: close\r\n") + kSixteen},
    // Cut between two chunks it is taken for a whole answer: nothing the
    // engine reports tells the two apart.
    {"HTTP/1.1 chunked, mitten in einem Chunk abgeschnitten",
     attachment_head("HTTP/1.1 200 OK", "Transfer-Encoding: chunked\r\n") + "20\r\n" + kSixteen},
    // Compressed, cut over HTTP/1.0, it is taken for a whole answer as well:
    // the engine reports only the bytes it decoded.
    {"HTTP/1.1 gzip, in der Mitte abgeschnitten", gzip_head("HTTP/1.1 200 OK") + kBerichtGz.substr(0, kBerichtGz.size() / 2)},
};

TEST_F(Downloads, EineAbgebrocheneUebertragungBehaeltNichtsUndDerFehlerhinweisNenntDieDatei) {
  for (const CutOff& c : kCutOffs) {
    SCOPED_TRACE(c.title);
    portal().add_raw_answer("/kaputt", c.answer);
    click_link("/kaputt");
    GtkMessageDialog* notice = wait_for_notice();
    ASSERT_NE(notice, nullptr);
    expect_only_notice(notice, GTK_MESSAGE_ERROR, not_saved("kaputt.pdf", kAbgebrochen), {"OK"});
    EXPECT_EQ(entries(), std::vector<std::string>{});
    close_notices();
  }
}

// The check must not fail a whole answer: one that ends with the connection
// and announces no length, and one whose length holds.
TEST_F(Downloads, EineDurchIhreVerbindungBeendeteAntwortWirdGespeichertWennSieVollstaendigIst) {
  const std::pair<std::string, std::string> whole[] = {
      {attachment_head("HTTP/1.0 200 OK", "") + kSixteen, kSixteen},
      {attachment_head("HTTP/1.0 200 OK", "Content-Length: 16\r\n") + kSixteen, kSixteen},
      {gzip_head("HTTP/1.0 200 OK") + kBerichtGz, kBericht},
  };
  for (const auto& [answer, saved] : whole) {
    portal().add_raw_answer("/ganz", answer);
    expect_saved_afresh("/ganz", "kaputt.pdf", saved);
  }
}

// The desktop's download folder, as xdg-user-dirs records it.
class DownloadordnerDesDesktops : public Downloads {
 protected:
  // Back to <home>/Downloads. GLib keeps a folder it read when the file no
  // longer names one, so the file names that folder before it goes.
  void TearDown() override {
    Downloads::TearDown();
    use_folder("XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"");
    fs::remove(dirs());
  }

  static fs::path dirs() { return fs::path(g_get_user_config_dir()) / "user-dirs.dirs"; }

  // Records `line` as the download folder, as the desktop does.
  static void use_folder(const std::string& line) {
    fs::create_directories(dirs().parent_path());
    write(dirs(), "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n" + line + "\n");
    g_reload_user_special_dirs_cache();
  }
};

TEST_F(DownloadordnerDesDesktops, DownloadsLandenDortUndDerHinweisNenntIhn) {
  fs::remove_all(home() / "Heruntergeladen");
  use_folder("XDG_DOWNLOAD_DIR=\"$HOME/Heruntergeladen\"");
  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kErste);
  click_link("/rechnung");
  EXPECT_EQ(message_of(wait_for_notice()), "„Rechnung2024.pdf“ wurde im Ordner „Heruntergeladen“ gespeichert.");
  EXPECT_EQ(read(home() / "Heruntergeladen" / "Rechnung2024.pdf"), kErste);
  EXPECT_EQ(entries(), std::vector<std::string>{});
}

// A folder that cannot be made: a file stands where it, or one of its parents, would be.
TEST_F(DownloadordnerDesDesktops, EinOrdnerDerSichNichtAnlegenLaesstEndetImFehlerhinweis) {
  write(home() / "Ablage", kFremd);
  const std::pair<std::string, std::string> cases[] = {
      {"XDG_DOWNLOAD_DIR=\"$HOME/Ablage/Downloads\"", "Downloads"},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Ablage\"", "Ablage"},
  };
  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kErste);
  for (const auto& [line, folder] : cases) {
    SCOPED_TRACE(line);
    use_folder(line);
    click_link("/rechnung");
    GtkMessageDialog* notice = wait_for_notice();
    ASSERT_NE(notice, nullptr);
    expect_only_notice(notice, GTK_MESSAGE_ERROR,
                       not_saved("Rechnung2024.pdf", "In den Ordner „" + folder + "“ kann nicht geschrieben werden."),
                       {"OK"});
    EXPECT_EQ(read(home() / "Ablage"), kFremd);
    close_notices();
  }
  fs::remove(home() / "Ablage");
}

// A small file system of its own in the place of the Downloads folder.
class EigenesDateisystem : public Downloads {
 protected:
  void SetUp() override {
    Downloads::SetUp();
    if (mount("tmpfs", downloads().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a small tmpfs on the Downloads folder (" << std::strerror(errno)
                   << "): mounting needs root or CAP_SYS_ADMIN";
    }
    mounted_ = true;
  }
  void TearDown() override {
    Downloads::TearDown();
    if (mounted_) umount2(downloads().c_str(), MNT_DETACH);
  }
  bool mounted_ = false;
};

// With a length the engine knows beforehand it will not fit; without one
// (chunked) it finds out while writing.
TEST_F(EigenesDateisystem, EinVollerDatentraegerEndetImFehlerhinweisMitSeinemGrundUndBehaeltNichts) {
  const std::string big(512 * 1024, 'x');
  portal().add_download("/gross", "Gross.bin", big);
  portal().add_held_download("/gross-ohne-laenge", "Gross.bin", big);
  for (const char* path : {"/gross", "/gross-ohne-laenge"}) {
    SCOPED_TRACE(path);
    click_link(path);
    GtkMessageDialog* notice = wait_for_notice();
    ASSERT_NE(notice, nullptr);
    expect_only_notice(notice, GTK_MESSAGE_ERROR, not_saved("Gross.bin", "Der Datenträger ist voll."), {"OK"});
    EXPECT_EQ(entries(), std::vector<std::string>{});
    close_notices();
  }
}

TEST_F(EigenesDateisystem, EinSchreibgeschuetzterOrdnerEndetImFehlerhinweisMitSeinemGrund) {
  ASSERT_EQ(mount(nullptr, downloads().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  portal().add_download("/rechnung", "Rechnung:2024?.pdf", kErste);
  click_link("/rechnung");
  GtkMessageDialog* notice = wait_for_notice();
  ASSERT_NE(notice, nullptr);
  expect_only_notice(notice, GTK_MESSAGE_ERROR,
                     not_saved("Rechnung2024.pdf", "In den Ordner „Downloads“ kann nicht geschrieben werden."), {"OK"});
  EXPECT_EQ(entries(), std::vector<std::string>{});
}

// Names within the rules' 120 characters can exceed the file system's limit
// in bytes; they are shortened where the file is made, keeping their end.
struct LongName {
  const char* title;
  std::string stem_character;  // repeated to fill the rules' 120 characters
};

const LongName kLongNames[] = {
    {"CJK", "報"},
    {"emoji", "\U0001F600"},
};

TEST_F(Downloads, EinFuerDasDateisystemZuLangerNameWirdGekuerztUndBehaeltEndungUndZaehler) {
  const long limit = pathconf(downloads().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 0);
  for (const LongName& l : kLongNames) {
    SCOPED_TRACE(l.title);
    fs::remove_all(downloads());
    fs::create_directories(downloads());
    std::string name;
    for (int i = 0; i < 116; ++i) name += l.stem_character;
    portal().add_download("/lang", name + ".pdf", kErste);
    for (const char* counter : {"", " (1)"}) {
      click_link("/lang");
      const std::string message = message_of(wait_for_notice());
      close_notices();
      const std::string end = l.stem_character + counter + ".pdf“ wurde im Ordner „Downloads“ gespeichert.";
      EXPECT_TRUE(message.ends_with(end)) << message;
      EXPECT_TRUE(message.starts_with("„" + l.stem_character)) << message;
    }
    const auto saved = entries();
    ASSERT_EQ(saved.size(), 2u);
    for (const std::string& file : saved) {
      EXPECT_LE(file.size(), static_cast<std::size_t>(limit)) << file;
      EXPECT_EQ(read(downloads() / file), kErste);
    }
  }
}

// Names with nothing usable in them; "." once came out as the folder's own name.
TEST_F(Downloads, EinServernameOhneBrauchbaresWirdAlsDownloadGespeichert) {
  for (const char* name : {".", "..", " . ", "\u202E"}) {
    SCOPED_TRACE(name);
    portal().add_download("/leer", name, kErste);
    expect_saved_afresh("/leer", "Download", kErste);
  }
}

// Ending the application during a download: the normal quit cancels it and
// removes what it had reserved; after a kill, the next start does. The
// application runs as a process of its own here, so that it can end.
class EndeWaehrendEinesDownloads : public Downloads {
 protected:
  // A child whose first page starts a download that never finishes, once its
  // placeholder and private folder stand in the Downloads folder.
  std::unique_ptr<app_test::ChildApplication> start_child_downloading() {
    auto child = app_test::ChildApplication::start(app_test::fresh_folder("ende-beim-download"), app_test::free_port(),
                                                   {{"ZELTIR_TEST_PORTAL_HELD_DOWNLOAD", "Rechnung.pdf"}});
    if (!child || !child->window()) return nullptr;
    // The engine writes once the private folder is complete; the
    // placeholder was made before it.
    const auto writing = [] {
      for (const std::string& name : entries()) {
        std::error_code ignored;
        if (name.starts_with(".download-") &&
            std::distance(fs::directory_iterator(downloads() / name, ignored), fs::directory_iterator()) >= 2) {
          return true;
        }
      }
      return false;
    };
    if (!window_test::spin_until(writing, 30s)) return nullptr;
    return child;
  }
};

struct Quit {
  const char* title;
  bool (*quit)(app_test::ChildApplication& child);
};

const Quit kQuits[] = {
    {"Ctrl+Q", [](app_test::ChildApplication& child) { return child.press("ctrl+q"); }},
    {"SIGTERM, wie beim Abmelden", [](app_test::ChildApplication& child) { return child.send_signal(SIGTERM); }},
};

TEST_F(EndeWaehrendEinesDownloads, BeendenHinterlaesstNichts) {
  for (const Quit& q : kQuits) {
    SCOPED_TRACE(q.title);
    auto child = start_child_downloading();
    ASSERT_TRUE(child) << testing::PrintToString(entries());
    EXPECT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries().back(), "Rechnung.pdf");
    ASSERT_TRUE(q.quit(*child));
    const auto status = child->wait_for_exit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    EXPECT_EQ(entries(), std::vector<std::string>{});
  }
}

TEST_F(EndeWaehrendEinesDownloads, WasEinGetoeteterLaufHinterliessWirdBeimNaechstenStartEntfernt) {
  write(downloads() / "Notiz.txt", "");  // empty, as a placeholder is: the user's own all the same
  auto killed = start_child_downloading();
  ASSERT_TRUE(killed) << testing::PrintToString(entries());
  ASSERT_TRUE(killed->send_signal(SIGKILL));
  ASSERT_TRUE(killed->wait_for_exit());
  ASSERT_EQ(entries().size(), 3u);
  ASSERT_EQ(entries().back(), "Rechnung.pdf");

  auto next = app_test::ChildApplication::start(app_test::fresh_folder("naechster-start"), app_test::free_port());
  ASSERT_TRUE(next && next->window());
  EXPECT_TRUE(window_test::spin_until([] { return entries().size() == 1; })) << testing::PrintToString(entries());
  EXPECT_EQ(entries(), std::vector<std::string>{"Notiz.txt"});
  ASSERT_TRUE(next->press("ctrl+q"));
  EXPECT_TRUE(next->wait_for_exit());
}

}  // namespace
