// The window itself: identity, sizes, focus, look-up by label, and the user
// agent the web view sends.
#include <gtest/gtest.h>

#include "support/shell_application.hpp"
#include "support/test_portal.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::app;

// Measures the web view rather than the GtkWindow, so the sizes compared in the tests are those of
// the page area.
GtkAllocation view_size(shell::WebViewWindow* window) {
  GtkAllocation a{};
  gtk_widget_get_allocation(GTK_WIDGET(window_test::web_view(window)), &a);
  return a;
}

// Creates the window and waits until it is shown with its first layout.
shell::WebViewWindow* open_window(const std::string& label, std::string_view address) {
  EXPECT_TRUE(app()->create_window(window_test::window_spec(label, address)));
  shell::WebViewWindow* window = app()->window(label);
  EXPECT_NE(window, nullptr);
  if (!window) return nullptr;
  // Being mapped is not enough: GTK reports a width of 1 for a widget that has had no layout yet,
  // so anything above 1 marks the first real one. A timeout records a failure but still returns
  // the window.
  EXPECT_TRUE(window_test::spin_until([&] {
    return gtk_widget_get_mapped(GTK_WIDGET(window_test::gtk_window(window))) && view_size(window).width > 1;
  }));
  return window;
}

// Asks for the close and spins until the label is no longer found. Each test ends with this, so
// that its window does not stay open into the next; the pointer must not be used afterwards.
void close_window(shell::WebViewWindow* window) {
  GtkWindow* gtk = window_test::gtk_window(window);
  // Copied first, because the wait below still needs the label once the window is gone.
  std::string label = window->label();
  gtk_window_close(gtk);
  EXPECT_TRUE(window_test::spin_until([&] { return app()->window(label) == nullptr; }));
}

TEST(ShellWindow, OpensWithTitleContentSizeAndFocus) {
  shell::WebViewWindow* window = open_window("groesse", "hubapp://localhost/index.html");
  ASSERT_NE(window, nullptr);
  GtkWindow* gtk = window_test::gtk_window(window);
  EXPECT_STREQ(gtk_window_get_title(gtk), "Shell Test groesse");
  EXPECT_TRUE(gtk_window_get_resizable(gtk));
  GtkAllocation size = view_size(window);
  EXPECT_EQ(size.width, 1180);
  EXPECT_EQ(size.height, 800);
  // This is the focus widget within the window, which GTK keeps whether or not the desktop has
  // made the window active.
  EXPECT_EQ(gtk_window_get_focus(gtk), GTK_WIDGET(window_test::web_view(window)));
  // The identifier names the program (WM_CLASS) and the application.
  EXPECT_STREQ(g_get_prgname(), window_test::kShellTestIdentifier);
  EXPECT_STREQ(g_application_get_application_id(G_APPLICATION(gtk_window_get_application(gtk))),
               window_test::kShellTestIdentifier);
  close_window(window);
}

TEST(ShellWindow, ContentCannotGoBelowTheMinimum) {
  shell::WebViewWindow* window = open_window("minimum", "hubapp://localhost/index.html");
  ASSERT_NE(window, nullptr);
  gtk_window_resize(window_test::gtk_window(window), 100, 100);
  // The resize takes effect only while the loop runs. The request of 100 by 100 is below the
  // minimum both ways, so the wait looks for any width under the opening 1180, and the checks
  // below expect 480 by 560.
  window_test::spin_until([&] { return view_size(window).width < 1180; }, std::chrono::seconds(3));
  GtkAllocation size = view_size(window);
  EXPECT_EQ(size.width, 480);
  EXPECT_EQ(size.height, 560);
  close_window(window);
}

TEST(ShellWindow, IsFoundByItsLabelUntilClosed) {
  shell::WebViewWindow* window = open_window("gesucht", "hubapp://localhost/index.html");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->label(), "gesucht");
  EXPECT_EQ(app()->window("nicht-da"), nullptr);
  close_window(window);
  EXPECT_EQ(app()->window("gesucht"), nullptr);
}

TEST(ShellWindow, RefusesASecondWindowWithTheSameLabelOrNone) {
  shell::WebViewWindow* window = open_window("einmal", "hubapp://localhost/index.html");
  ASSERT_NE(window, nullptr);
  // The first window is still open here, so its label is in use.
  EXPECT_FALSE(app()->create_window(window_test::window_spec("einmal", "hubapp://localhost/index.html")));
  EXPECT_FALSE(app()->create_window(window_test::window_spec("", "hubapp://localhost/index.html")));
  close_window(window);
}

TEST(ShellWindow, SendsExactlyTheUserAgentOfItsDescription) {
  zeltir::test::TestPortal portal;
  portal.add_page("/ua", "<!doctype html><title>ua</title>");
  shell::WebViewWindow* window = open_window("agent", portal.url("/ua"));
  ASSERT_NE(window, nullptr);
  auto request = portal.wait_for_request("/ua");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->header("User-Agent"), std::optional<std::string>(window_test::kShellTestUserAgent));
  // The header above is what went over the wire; this is what scripts in the page see.
  EXPECT_EQ(window_test::evaluate(window_test::web_view(window), "navigator.userAgent"),
            std::optional<std::string>(window_test::kShellTestUserAgent));
  close_window(window);
}

}  // namespace
