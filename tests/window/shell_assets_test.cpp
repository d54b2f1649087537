// The asset origin as the web view sees it: which embedded file each address
// answers with, and the security policy in force on its HTML pages.
#include <gtest/gtest.h>

#include "support/shell_application.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::app;

struct Answer {
  std::string address;
  std::string mime_type;
  std::string title;  // for HTML pages
};

// All cases share one window, opened before the first and closed after the last; each case
// navigates it to its own address.
class ShellAssets : public testing::TestWithParam<Answer> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(app()->create_window(window_test::window_spec("assets", "hubapp://localhost/index.html")));
  }
  static void TearDownTestSuite() { gtk_window_close(window_test::gtk_window(app()->window("assets"))); }
  static WebKitWebView* view() { return window_test::web_view(app()->window("assets")); }
};

TEST_P(ShellAssets, AnswersAsTheLookupSays) {
  const Answer& expected = GetParam();
  // The start page or the previous case's page must be finished first, or its end could be taken
  // for the end of the load below.
  ASSERT_TRUE(window_test::wait_until_loaded(view()));
  webkit_web_view_load_uri(view(), expected.address.c_str());
  // The address must match as well as the loading state, because the view may not be loading yet
  // right after the request. It also shows that "/offline" keeps its address although it answers
  // with the same page as "/offline.html".
  ASSERT_TRUE(window_test::spin_until([&] {
    return !webkit_web_view_is_loading(view()) && webkit_web_view_get_uri(view()) == expected.address;
  }));
  WebKitURIResponse* response = webkit_web_resource_get_response(webkit_web_view_get_main_resource(view()));
  ASSERT_NE(response, nullptr);
  EXPECT_STREQ(webkit_uri_response_get_mime_type(response), expected.mime_type.c_str());
  if (!expected.title.empty()) {
    EXPECT_EQ(window_test::evaluate(view(), "document.title"), std::optional<std::string>(expected.title));
  }
}

// An address without the ending finds its HTML file, and an unknown path such as "/nirgends/da"
// gets the start page. The script and the style sheet have an empty title, which skips the title
// check.
INSTANTIATE_TEST_SUITE_P(
    Paths, ShellAssets,
    testing::Values(Answer{"hubapp://localhost/offline.html", "text/html", "offline"},
                    Answer{"hubapp://localhost/offline", "text/html", "offline"},
                    Answer{"hubapp://localhost/", "text/html", "start"},
                    Answer{"hubapp://localhost/nirgends/da", "text/html", "start"},
                    Answer{"hubapp://localhost/app.js", "text/javascript", ""},
                    Answer{"hubapp://localhost/seite.css", "text/css", ""}));

// The web view keeps no headers of scheme answers on its responses: the
// policy shows in what it lets the page run (the headers themselves are
// checked in the unit tests of answer_asset_request).
class ShellAssetPolicy : public testing::TestWithParam<std::string> {};

TEST_P(ShellAssetPolicy, AdmitsTheListedInlineScriptOnly) {
  ASSERT_TRUE(app()->create_window(window_test::window_spec("csp", GetParam())));
  WebKitWebView* view = window_test::web_view(app()->window("csp"));
  ASSERT_TRUE(window_test::spin_until([&] { return !webkit_web_view_is_loading(view); }));
  EXPECT_EQ(window_test::evaluate(view, "document.title"), std::optional<std::string>("erlaubt"));
  // String() turns a missing variable into the text "undefined", so a blocked script gives a value
  // to compare.
  EXPECT_EQ(window_test::evaluate(view, "String(window.unlisted)"), std::optional<std::string>("undefined"));
  EXPECT_EQ(window_test::evaluate(view, "String(window.appGeladen)"), std::optional<std::string>("true"));
  gtk_window_close(window_test::gtk_window(app()->window("csp")));
  // The label "csp" is used again by the next case, so the window has to be gone before this one
  // ends.
  window_test::spin_until([] { return app()->window("csp") == nullptr; });
}

INSTANTIATE_TEST_SUITE_P(Pages, ShellAssetPolicy,
                         testing::Values("hubapp://localhost/csp.html", "hubapp://localhost/csp"));

// The navigation hook allows the address, so the hook cannot be what stops the page; the load
// itself has to fail without a Started or Finished event.
TEST(ShellAssetOrigin, AnotherHostOfTheSchemeIsNotServed) {
  bool asked = false;
  bool loaded = false;
  shell::WindowSpec spec = window_test::window_spec("fremd", "hubapp://anderswo/index.html");
  spec.hooks.on_navigation = [&](const url::Url&) {
    asked = true;
    return shell::NavigationResponse::Allow;
  };
  spec.hooks.on_page_load = [&](shell::WebViewWindow&, const url::Url&, shell::PageLoad event) {
    loaded = loaded || event == shell::PageLoad::Started || event == shell::PageLoad::Finished;
  };
  ASSERT_TRUE(app()->create_window(std::move(spec)));
  WebKitWebView* view = window_test::web_view(app()->window("fremd"));
  // Before the navigation begins the view is not loading either; "asked" keeps the wait from
  // ending at that point.
  ASSERT_TRUE(window_test::spin_until([&] { return asked && !webkit_web_view_is_loading(view); }));
  // Leaves time for a late load event, which would set "loaded".
  window_test::spin_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(loaded);
  gtk_window_close(window_test::gtk_window(app()->window("fremd")));
  // The hooks refer to this test's local variables, so the window must be gone before they are.
  window_test::spin_until([] { return app()->window("fremd") == nullptr; });
}

}  // namespace
