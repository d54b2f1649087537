// What a page needs from outside the sandbox still works in it: a file the
// user chose for an upload reaches the page and the portal, and a page prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/shell_application.hpp"
#include "support/temp_folder.hpp"
#include "support/test_portal.hpp"
#include "support/window_test.hpp"

namespace {

namespace fs = std::filesystem;
using window_test::app;

// Each test drives one window on a portal page whose form holds a file input, and looks for the
// result outside the web view: in the portal's record of the upload, or in a PDF on disk. SetUp
// returns once the page's title can be read. For the upload, choose() answers the engine's file
// chooser request, and the file's text must then arrive both in the page's own script and in the
// form post.
class ShellSandboxWork : public testing::Test {
 protected:
  void SetUp() override {
    portal_.add_page("/", "<!doctype html><title>eins</title><h1>Gedruckt</h1>"
                          "<form id=\"f\" method=\"post\" action=\"/hochgeladen\" enctype=\"multipart/form-data\">"
                          "<input id=\"datei\" type=\"file\" name=\"datei\"></form>");
    portal_.add_page("/hochgeladen", "<!doctype html><title>hochgeladen</title>");
    ASSERT_TRUE(app()->create_window(window_test::window_spec("arbeit", portal_.url("/"))));
    ASSERT_TRUE(window_test::spin_until([&] { return window_test::evaluate(view(), "document.title") == "eins"; }));
  }
  void TearDown() override {
    gtk_window_close(window_test::gtk_window(app()->window("arbeit")));
    window_test::spin_until([] { return app()->window("arbeit") == nullptr; });
  }
  WebKitWebView* view() { return window_test::web_view(app()->window("arbeit")); }

  zeltir::test::TestPortal portal_;
  zeltir::test::TempFolder folder_{"zeltir-sandbox-work"};
};

// Picks `file` in place of the user, as the file chooser would.
gboolean choose(WebKitWebView*, WebKitFileChooserRequest* request, gpointer file) {
  const gchar* files[] = {static_cast<const std::string*>(file)->c_str(), nullptr};
  webkit_file_chooser_request_select_files(request, files);
  // TRUE marks the request as handled, which keeps WebKit from showing its own dialog.
  return TRUE;
}

TEST_F(ShellSandboxWork, AChosenFileReachesThePageAndThePortal) {
  const std::string file = (folder_.path() / "brief.txt").string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // page reads it.
  std::ofstream(file) << "Sehr geehrte Damen und Herren";
  // The handler holds the address of the local `file`, so it is disconnected while `file` still
  // exists.
  const gulong handler = g_signal_connect(view(), "run-file-chooser", G_CALLBACK(choose), const_cast<std::string*>(&file));
  // The chooser opens only for a click the user made.
  window_test::evaluate(view(), "var d = document.getElementById('datei'); d.style.position = 'fixed';"
                                "d.style.left = '0'; d.style.top = '0'; d.style.width = '200px'; 0");
  // The input is pinned to the top left corner and 200 pixels wide, so the point (20, 8) lies on
  // it.
  window_test::click_at(GTK_WIDGET(view()), 20, 8);
  ASSERT_TRUE(window_test::spin_until([&] {
    return window_test::evaluate(view(), "document.getElementById('datei').files.length") == "1";
  }));
  g_signal_handler_disconnect(view(), handler);

  // text() gives a promise; its value is parked in window.gelesen, which the wait below polls.
  window_test::evaluate(view(), "document.getElementById('datei').files[0].text().then(t => window.gelesen = t); 0");
  EXPECT_TRUE(window_test::spin_until(
      [&] { return window_test::evaluate(view(), "window.gelesen") == "Sehr geehrte Damen und Herren"; }));

  window_test::evaluate(view(), "document.getElementById('f').submit(); 0");
  auto upload = portal_.wait_for_request("/hochgeladen");
  ASSERT_TRUE(upload);
  // A multipart body wraps the file in boundaries and headers, so the text is searched for rather
  // than compared.
  EXPECT_NE(upload->body.find("Sehr geehrte Damen und Herren"), std::string::npos);
}

TEST_F(ShellSandboxWork, APagePrintsIntoAFile) {
  const fs::path pdf = folder_.path() / "seite.pdf";
  WebKitPrintOperation* operation = webkit_print_operation_new(view());
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gchar* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  // The print settings keep a copy of the string.
  g_free(uri);
  webkit_print_operation_set_print_settings(operation, settings);
  bool finished = false;
  g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer done) {
                     *static_cast<bool*>(done) = true;
                   }),
                   &finished);
  webkit_print_operation_print(operation);
  // Printing goes on after the call returns, so the main loop must run until "finished" arrives.
  EXPECT_TRUE(window_test::spin_until([&] { return finished; }, std::chrono::seconds(30)));
  g_object_unref(settings);
  g_object_unref(operation);

  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // A PDF starts with these five bytes; the size check rules out a file with little more than a
  // header.
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  EXPECT_GT(bytes.size(), 1000U);
}

}  // namespace
