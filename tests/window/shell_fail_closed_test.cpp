// The hooks that decide where content may go fail closed: a window whose
// navigation, new-window or download hook is missing, or throws, lets nothing
// through.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "support/shell_application.hpp"
#include "support/test_portal.hpp"
#include "support/window_test.hpp"

namespace {

namespace fs = std::filesystem;
using window_test::app;

// Each test puts one broken hook into a window, triggers the action it decides and checks that the
// portal, the shown windows or the download folder hold no trace of it. The parameter runs every
// test twice, with an empty hook and with one that throws. SetUp fills the portal and empties the
// download folder before open() creates the window, and TearDown closes it. As nothing is supposed
// to happen, the tests wait a fixed time and then look.
enum class Broken { Missing, Throws };

std::string name_of(const testing::TestParamInfo<Broken>& info) {
  return info.param == Broken::Missing ? "Missing" : "Throws";
}

// A hook of the type of `kind` broken this way: empty, or one that throws.
template <class R, class... Args>
std::function<R(Args...)> broken(const std::function<R(Args...)>& /*kind*/, Broken how) {
  // An empty std::function tests false, and calling it throws std::bad_function_call. `kind` is
  // there only so that R and Args are deduced from the hook's field.
  if (how == Broken::Missing) return {};
  return [](Args...) -> R { throw std::runtime_error("Entscheidung fehlgeschlagen"); };
}

class FailClosed : public testing::TestWithParam<Broken> {
 protected:
  void SetUp() override {
    portal_.add_page("/", "<!doctype html><title>eins</title>");
    portal_.add_page("/weiter", "<!doctype html><title>weiter</title>");
    portal_.add_page("/offen", "<!doctype html><title>offen</title>");
    portal_.add_download("/rechnung", "rechnung.pdf", "PDF-INHALT");
    downloads_ = fs::path(g_get_home_dir()) / "Downloads";
    fs::create_directories(downloads_);
    // Leftovers of an earlier test would make downloads_empty() false.
    for (const auto& e : fs::directory_iterator(downloads_)) fs::remove_all(e.path());
  }

  void TearDown() override {
    // A test that failed before its window was created has nothing to close.
    if (shell::WebViewWindow* window = app()->window("zu")) {
      gtk_window_close(window_test::gtk_window(window));
      window_test::spin_until([] { return app()->window("zu") == nullptr; });
    }
  }

  // Opens the window on "/" and, when `loads`, waits until that page is there.
  void open(shell::WebViewHooks hooks, bool loads = true) {
    shell::WindowSpec spec = window_test::window_spec("zu", portal_.url("/"));
    spec.hooks = std::move(hooks);
    ASSERT_TRUE(app()->create_window(std::move(spec)));
    if (loads) {
      ASSERT_EQ(title(), "eins");
    }
  }
  WebKitWebView* view() { return window_test::web_view(app()->window("zu")); }
  std::string title() {
    // The wait's result is dropped: if the title never becomes "eins", the second read returns
    // what is there instead, and the caller's comparison shows it.
    window_test::spin_until([&] { return window_test::evaluate(view(), "document.title") == "eins"; });
    return window_test::evaluate(view(), "document.title").value_or("?");
  }
  void run(const std::string& script) { window_test::evaluate(view(), script + "; 0"); }
  // Long enough for a navigation the engine was going to make to reach the portal.
  static void settle() { window_test::spin_for(std::chrono::milliseconds(1500)); }
  bool downloads_empty() const { return fs::is_empty(downloads_); }

  zeltir::test::TestPortal portal_;
  fs::path downloads_;
};

shell::NavigationResponse allow(const url::Url&) { return shell::NavigationResponse::Allow; }

TEST_P(FailClosed, WithoutAWorkingNavigationHookNothingLoads) {
  shell::WebViewHooks hooks;
  hooks.on_navigation = broken(hooks.on_navigation, GetParam());
  // No page arrives here, so waiting for a title would only run into the timeout.
  open(std::move(hooks), false);
  settle();
  EXPECT_TRUE(portal_.requests().empty());
  // navigate() returns true for the portal address although nothing loads, so only the portal's
  // request list shows the refusal. The javascript: address is turned down by the call itself.
  ASSERT_TRUE(app()->window("zu")->navigate(*url::parse_optional(portal_.url("/weiter"))));
  EXPECT_FALSE(app()->window("zu")->navigate(*url::parse_optional("javascript:document.title='skript'")));
  settle();
  EXPECT_TRUE(portal_.requests().empty());
  EXPECT_EQ(window_test::evaluate(view(), "document.title"), "");
  EXPECT_EQ(app()->window("zu")->current_address(), std::nullopt);
}

TEST_P(FailClosed, WithoutAWorkingNewWindowHookNoWindowOpens) {
  shell::WebViewHooks hooks;
  hooks.on_navigation = allow;
  hooks.on_new_window = broken(hooks.on_new_window, GetParam());
  open(std::move(hooks));
  // Counted before the script runs, so that windows already shown do not matter.
  const std::size_t windows = window_test::shown_toplevels().size();
  run("window.open('/offen')");
  settle();
  EXPECT_EQ(window_test::shown_toplevels().size(), windows);
  EXPECT_TRUE(portal_.requests_for("/offen").empty());
  EXPECT_EQ(title(), "eins");
}

TEST_P(FailClosed, WithoutAWorkingDownloadHookNothingIsSaved) {
  shell::WebViewHooks hooks;
  hooks.on_navigation = allow;
  hooks.on_download = broken(hooks.on_download, GetParam());
  open(std::move(hooks));
  run("location.href = '/rechnung'");
  // The navigation hook allows the address, so the request does reach the portal; the download is
  // decided only once the answer is there.
  ASSERT_TRUE(portal_.wait_for_request("/rechnung"));
  settle();
  EXPECT_TRUE(downloads_empty());
  EXPECT_EQ(title(), "eins");
}

INSTANTIATE_TEST_SUITE_P(Hooks, FailClosed, testing::Values(Broken::Missing, Broken::Throws), name_of);

}  // namespace
