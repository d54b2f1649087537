// What the web view asks the window's hooks: navigations of every kind and
// frame, new-window requests (always refused), page loads and how they fail,
// downloads; and which page the window says it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_name.hpp"
#include "support/shell_application.hpp"
#include "support/test_portal.hpp"
#include "support/window_test.hpp"

namespace {

namespace fs = std::filesystem;
using window_test::app;

std::string event_name(shell::PageLoad event) {
  switch (event) {
    case shell::PageLoad::Started: return "started";
    case shell::PageLoad::Finished: return "finished";
    case shell::PageLoad::Failed: return "failed";
    case shell::PageLoad::CertificateRejected: return "certificate";
  }
  // Reached only by a value outside the four cases. The "?" then lands in loads_ and fails the
  // exact comparisons there.
  return "?";
}

// The window's own idea of the page it shows ("" for none).
std::string shown(const char* label) {
  // The label must name an open window, because the result of window() is used without a check.
  const auto address = app()->window(label)->current_address();
  return address ? address->href() : "";
}

// A window on the test portal whose hooks record what they are asked.
class ShellWebView : public testing::Test {
 protected:
  // The portal gets its pages and the spec its hooks before create_window, since the window starts
  // loading "/" with them at once. Every test then begins with "/" finished, so navigations_ and
  // loads_ already hold the entries of that first load.
  void SetUp() override {
    portal_.add_page("/", "<!doctype html><title>eins</title><iframe src=\"/rahmen\"></iframe>"
                          "<a id=\"weiter\" href=\"/weiter\">w</a><a id=\"verboten\" href=\"/verboten\">v</a>"
                          "<a id=\"blank\" target=\"_blank\" href=\"/blank\">b</a>"
                          "<form id=\"formular\" method=\"post\" action=\"/gesendet\"><input name=\"x\" value=\"1\"></form>");
    portal_.add_page("/rahmen", "<!doctype html><title>rahmen</title>");
    for (const char* path : {"/weiter", "/ziel", "/gesendet", "/verboten"}) {
      // path + 1 skips the slash, so "/weiter" gets the title "weiter" and title() tells which
      // page is showing.
      portal_.add_page(path, std::string("<!doctype html><title>") + (path + 1) + "</title>");
    }
    portal_.add_redirect("/umleitung", "/ziel");
    portal_.add_download("/rechnung", "Rechnung:2024?.pdf", "PDF-INHALT");

    shell::WindowSpec spec = window_test::window_spec("hooks", portal_.url("/"));
    // The guard records the target before it decides, so navigations_ also holds what was refused.
    // cancel_path_ is read at each call, which lets a test choose a path to cancel after the
    // window has been built.
    spec.hooks.on_navigation = [this](const url::Url& target) {
      navigations_.push_back(target.href());
      if (target.pathname() == "/draussen") return shell::NavigationResponse::Leave;
      return target.pathname() == "/verboten" || target.pathname() == cancel_path_ ? shell::NavigationResponse::Cancel
                                                                                   : shell::NavigationResponse::Allow;
    };
    spec.hooks.on_leave = [this](const url::Url& target) { leaves_.push_back(target.href()); };
    spec.hooks.on_new_window = [this](const url::Url& target) {
      new_windows_.push_back(target.href());
    };
    spec.hooks.on_page_load = [this](shell::WebViewWindow&, const url::Url& address, shell::PageLoad event) {
      loads_.push_back(event_name(event) + " " + address.href());
    };
    spec.hooks.on_download = [this](shell::DownloadEvent& event) {
      // The event is copied before on_download_ sees it. A path the test sets while answering a
      // request is therefore missing from downloads_[0] and shows up only in what the window
      // reports later. Without on_download_ the download is accepted.
      downloads_.push_back(event);
      return on_download_ ? on_download_(event) : true;
    };
    ASSERT_TRUE(app()->create_window(std::move(spec)));
    ASSERT_TRUE(window_test::spin_until([&] { return finished(portal_.url("/")); }));
  }

  void TearDown() override {
    // The hooks hold a pointer to this fixture and the next test uses the label "hooks" again, so
    // the loop runs until the application no longer knows the window.
    gtk_window_close(window_test::gtk_window(app()->window("hooks")));
    window_test::spin_until([] { return app()->window("hooks") == nullptr; });
  }

  WebKitWebView* view() { return window_test::web_view(app()->window("hooks")); }
  // The trailing "; 0" makes the script's value a plain number, whatever its last expression
  // gives: "window.open('/offen')" would otherwise yield a window object or null. A script ending
  // in a line comment would swallow it, so such scripts can't go through here.
  void run(const std::string& script) { window_test::evaluate(view(), script + "; 0"); }
  // Looks through the whole record, not just the latest entry. To wait for a page that has
  // finished before, clear loads_ first, or this is true at once.
  bool finished(const std::string& address) const {
    return std::count(loads_.begin(), loads_.end(), "finished " + address) > 0;
  }
  // True once the guard was asked about the address, whatever it answered.
  bool navigated(const std::string& address) const {
    return std::count(navigations_.begin(), navigations_.end(), address) > 0;
  }
  std::string title() { return window_test::evaluate(view(), "document.title").value_or("?"); }

  zeltir::test::TestPortal portal_;
  std::string cancel_path_;
  std::vector<std::string> navigations_, new_windows_, loads_, leaves_;
  std::vector<shell::DownloadEvent> downloads_;
  std::function<bool(shell::DownloadEvent&)> on_download_;
};

TEST_F(ShellWebView, TheGuardSeesTheFirstLoadAndSubFrames) {
  // The hooks are in place from the window's creation, so the very first entry is the start page.
  // The frame needs no wait of its own: the page's load finishes only after its iframe's, and
  // SetUp waited for that.
  EXPECT_EQ(navigations_.at(0), portal_.url("/"));
  EXPECT_TRUE(navigated(portal_.url("/rahmen")));
}

TEST_F(ShellWebView, TheGuardSeesLinkClicks) {
  run("document.getElementById('weiter').click()");
  ASSERT_TRUE(window_test::spin_until([&] { return finished(portal_.url("/weiter")); }));
  EXPECT_TRUE(navigated(portal_.url("/weiter")));
}

TEST_F(ShellWebView, ACancelledNavigationLeavesThePage) {
  run("document.getElementById('verboten').click()");
  ASSERT_TRUE(window_test::spin_until([&] { return navigated(portal_.url("/verboten")); }));
  // Nothing signals that a request was not made. The loop runs on for a while so that a navigation
  // let through by mistake would have time to reach the portal and change the title.
  window_test::spin_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(portal_.requests_for("/verboten").empty());
  EXPECT_EQ(title(), "eins");
  EXPECT_EQ(app()->window("hooks")->current_address()->href(), portal_.url("/"));
}

// This application names no document origins, so its web views have no
// document filter to keep a target that leaves out: the navigation is dropped.
TEST_F(ShellWebView, WithoutTheDocumentFilterANavigationThatLeavesIsDropped) {
  run("location.href = '/draussen'");
  ASSERT_TRUE(window_test::spin_until([&] { return navigated(portal_.url("/draussen")); }));
  window_test::spin_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(portal_.requests_for("/draussen").empty());
  // The guard answered Leave, yet on_leave is not called either: the target is neither loaded nor
  // handed on.
  EXPECT_TRUE(leaves_.empty());
  EXPECT_EQ(title(), "eins");
}

TEST_F(ShellWebView, TheGuardSeesTheTargetOfARedirect) {
  // Only the end of the redirect is refused. The guard allows "/umleitung", the portal answers
  // with "/ziel", and the guard is asked a second time, before any request for "/ziel" goes out.
  cancel_path_ = "/ziel";
  run("location.href = '/umleitung'");
  ASSERT_TRUE(window_test::spin_until([&] { return navigated(portal_.url("/ziel")); }));
  window_test::spin_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(navigated(portal_.url("/umleitung")));
  EXPECT_TRUE(portal_.requests_for("/ziel").empty());
}

TEST_F(ShellWebView, TheGuardSeesFormPosts) {
  run("document.getElementById('formular').submit()");
  ASSERT_TRUE(window_test::spin_until([&] { return finished(portal_.url("/gesendet")); }));
  EXPECT_TRUE(navigated(portal_.url("/gesendet")));
  // Exactly one request, still a POST: asking the guard must neither send the form twice nor turn
  // it into a GET.
  ASSERT_EQ(portal_.requests_for("/gesendet").size(), 1u);
  EXPECT_EQ(portal_.requests_for("/gesendet")[0].method, "POST");
}

TEST_F(ShellWebView, NewWindowRequestsReachTheHookAndNeverOpenAWindow) {
  // Counted beforehand, because the test compares the number of toplevels and not which ones they
  // are.
  const std::size_t windows = window_test::shown_toplevels().size();
  run("window.open('/offen')");
  run("window.open('')");
  run("document.getElementById('blank').click()");
  ASSERT_TRUE(window_test::spin_until([&] { return new_windows_.size() == 3; }));
  window_test::spin_for(std::chrono::milliseconds(300));
  // The requests arrive in the order they were made, and the empty address is reported as
  // "about:blank". They go to on_new_window alone; the navigation guard is not asked about
  // "/offen".
  EXPECT_EQ(new_windows_, (std::vector<std::string>{portal_.url("/offen"), "about:blank", portal_.url("/blank")}));
  EXPECT_EQ(window_test::shown_toplevels().size(), windows);
  EXPECT_FALSE(navigated(portal_.url("/offen")));
  EXPECT_TRUE(portal_.requests_for("/offen").empty());
}

TEST_F(ShellWebView, APageLoadStartsAndFinishes) {
  // Drops the entries of the start page, so that the comparison below covers this load alone and
  // would show a doubled or stray event.
  loads_.clear();
  run("location.href = '/weiter'");
  ASSERT_TRUE(window_test::spin_until([&] { return finished(portal_.url("/weiter")); }));
  EXPECT_EQ(loads_, (std::vector<std::string>{"started " + portal_.url("/weiter"), "finished " + portal_.url("/weiter")}));
}

struct Failure {
  std::string name;
  std::function<void(zeltir::test::TestPortal&)> prepare;  // makes "/weiter" fail
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the object's
// bytes.
void PrintTo(const Failure& f, std::ostream* out) { *out << f.name; }

class ShellLoadFailure : public ShellWebView, public testing::WithParamInterface<Failure> {};

// The load neither starts nor finishes, the hook hears that it failed, and
// the old page stays: no error page of the web view's own.
TEST_P(ShellLoadFailure, IsReportedAndLeavesThePage) {
  // Runs after SetUp, so the start page has loaded from a working portal and only the next load
  // fails.
  GetParam().prepare(portal_);
  loads_.clear();
  run("location.href = '/weiter'");
  // Waits for the first event of any kind, then for the load to end, then half a second more. An
  // error page loaded in place of the old one would add entries or change the title in that time.
  ASSERT_TRUE(window_test::spin_until([&] { return !loads_.empty(); }));
  window_test::spin_until([&] { return !webkit_web_view_is_loading(view()); });
  window_test::spin_for(std::chrono::milliseconds(500));
  EXPECT_EQ(loads_, std::vector<std::string>{"failed " + portal_.url("/weiter")});
  EXPECT_EQ(title(), "eins");
  EXPECT_EQ(shown("hooks"), portal_.url("/"));
}

INSTANTIATE_TEST_SUITE_P(
    Network, ShellLoadFailure,
    testing::Values(Failure{"Refused", [](zeltir::test::TestPortal& p) { p.stop(); }},
                    Failure{"Reset", [](zeltir::test::TestPortal& p) { p.add_reset("/weiter"); }}),
    zeltir::test::CaseName());

TEST_F(ShellWebView, AnUntrustedCertificateIsRejected) {
  // A second portal beside portal_, which speaks plain http. The handshake fails before any HTTP
  // request is sent, so its request list must stay empty.
  zeltir::test::TestPortal secure(0, zeltir::test::Scheme::Https);
  secure.add_page("/", "<!doctype html><title>sicher</title>");
  loads_.clear();
  run("location.href = '" + secure.base_url() + "'");
  ASSERT_TRUE(window_test::spin_until([&] { return !loads_.empty(); }));
  window_test::spin_until([&] { return !webkit_web_view_is_loading(view()); });
  EXPECT_EQ(loads_, std::vector<std::string>{"certificate " + secure.base_url()});
  EXPECT_TRUE(secure.requests().empty());
  EXPECT_EQ(title(), "eins");
}

// A load that another navigation replaces was stopped, not failed.
TEST_F(ShellWebView, AReplacedLoadIsNoFailure) {
  portal_.add_silent_page("/stumm");
  run("location.href = '/stumm'");
  // The first load must really be under way before it is replaced. Clearing loads_ only after this
  // leaves just what the replacement causes, where a "failed" for "/stumm" would stand out.
  ASSERT_TRUE(portal_.wait_for_request("/stumm"));
  loads_.clear();
  run("location.href = '/weiter'");
  ASSERT_TRUE(window_test::spin_until([&] { return finished(portal_.url("/weiter")); }));
  EXPECT_EQ(loads_, (std::vector<std::string>{"started " + portal_.url("/weiter"), "finished " + portal_.url("/weiter")}));
}

// The web view names a target it is loading as its address at once; the
// window's current address stays the page it shows, and before the first
// commit it has none.
// What the window runs for its hooks runs as written, whatever its last
// line is, and the page hears no error of it.
TEST_F(ShellWebView, ScriptsRunAsWrittenAndThePageHearsNoError) {
  // Counts the page's uncaught errors in a global that outlives the scripts below, as none of them
  // navigates.
  run("window.fehler = 0; window.addEventListener('error', () => ++window.fehler)");
  const std::vector<std::pair<std::string, std::string>> scripts{
      {"document.title = 'a'", "a"},
      {"document.title = 'b';", "b"},
      {"document.title = 'c' // a comment to the end", "c"},
      {"document.title = 'd'\n", "d"},
      {"(function () { document.title = 'e'; })()", "e"},
      // Not called by whatever follows it.
      {"document.title = 'f'; window.spaeter = function () { document.title = 'g'; }", "f"},
  };
  for (const auto& [script, title_after] : scripts) {
    // Uses the window's own run_script, not run(), whose added text would change the endings under
    // test. Anything joined to the "c" script on its line would vanish in the comment, and a "("
    // following the "f" script would call the function and set the title to "g".
    ASSERT_TRUE(app()->window("hooks")->run_script(script)) << script;
    EXPECT_TRUE(window_test::spin_until([&] { return title() == title_after; })) << script;
  }
  EXPECT_EQ(window_test::evaluate(view(), "String(window.fehler)"), "0");
}

TEST_F(ShellWebView, TheCurrentAddressIsThePageThatCommittedLast) {
  portal_.add_silent_page("/stumm");
  shell::WindowSpec spec = window_test::window_spec("leer", portal_.url("/stumm"));
  ASSERT_TRUE(app()->create_window(std::move(spec)));
  WebKitWebView* leer = window_test::web_view(app()->window("leer"));
  ASSERT_TRUE(portal_.wait_for_request("/stumm"));
  // The two answers differ while "/stumm" hangs: the engine already names the target, the window
  // has no page yet.
  EXPECT_EQ(std::string(webkit_web_view_get_uri(leer)), portal_.url("/stumm"));
  EXPECT_EQ(shown("leer"), "");
  // TearDown closes only "hooks", so this window has to go here.
  gtk_window_close(window_test::gtk_window(app()->window("leer")));
  window_test::spin_until([] { return app()->window("leer") == nullptr; });

  run("location.href = '/stumm'");
  // The first request came from the window "leer", the second is this one.
  ASSERT_TRUE(window_test::spin_until([&] { return portal_.requests_for("/stumm").size() == 2; }));
  EXPECT_EQ(shown("hooks"), portal_.url("/"));
  run("location.href = '/weiter'");
  ASSERT_TRUE(window_test::spin_until([&] { return finished(portal_.url("/weiter")); }));
  EXPECT_EQ(shown("hooks"), portal_.url("/weiter"));
  // Back to a page the engine may keep in its page cache: that commits too.
  loads_.clear();
  // "/" already finished in SetUp, so without the clearing above the wait would end before the
  // page is back.
  run("history.back()");
  ASSERT_TRUE(window_test::spin_until([&] { return finished(portal_.url("/")); }));
  EXPECT_EQ(shown("hooks"), portal_.url("/"));
}

class ShellDownloads : public ShellWebView {
 protected:
  // Empties Downloads in the home directory before each test, so the run needs a home directory
  // whose files may be deleted. This comes before the window opens, so saved() lists only what the
  // test itself brings about.
  void SetUp() override {
    folder_ = fs::path(g_get_home_dir()) / "Downloads";
    fs::create_directories(folder_);
    for (const auto& e : fs::directory_iterator(folder_)) fs::remove_all(e.path());
    ShellWebView::SetUp();
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<fs::path> saved() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder_)) files.push_back(e.path().filename());
    // Directory order is unspecified; sorting lets the tests compare whole lists.
    std::sort(files.begin(), files.end());
    return files;
  }
  // One accepted download gives two events, Requested and then Finished. A refused one stops at
  // the first, so this never becomes true for it.
  bool ended() const { return downloads_.size() == 2; }

  fs::path folder_;
};

TEST_F(ShellDownloads, ProposesTheServersNameAndSavesWhereTheHookSays) {
  on_download_ = [&](shell::DownloadEvent& event) {
    // The hook is called for both events, but the destination is chosen only on the request.
    if (event.kind == shell::DownloadEvent::Kind::Requested) event.path = folder_ / "Rechnung2024.pdf";
    return true;
  };
  run("location.href = '/rechnung'");
  ASSERT_TRUE(window_test::spin_until([&] { return ended(); }));
  EXPECT_EQ(downloads_[0].kind, shell::DownloadEvent::Kind::Requested);
  EXPECT_EQ(downloads_[0].url.href(), portal_.url("/rechnung"));
  // The name arrives as the server sent it, with ":" and "?" still in it; the file's name is the
  // hook's choice.
  EXPECT_EQ(downloads_[0].proposed_name, "Rechnung:2024?.pdf");
  EXPECT_EQ(downloads_[1].kind, shell::DownloadEvent::Kind::Finished);
  EXPECT_EQ(downloads_[1].url.href(), portal_.url("/rechnung"));
  EXPECT_EQ(downloads_[1].outcome, shell::DownloadOutcome::Saved);
  EXPECT_EQ(downloads_[1].path, folder_ / "Rechnung2024.pdf");
  EXPECT_EQ(read(folder_ / "Rechnung2024.pdf"), "PDF-INHALT");
  EXPECT_EQ(saved(), std::vector<fs::path>{"Rechnung2024.pdf"});
  EXPECT_EQ(title(), "eins");
}

TEST_F(ShellDownloads, ARefusedDownloadIsCancelledWithoutAFinish) {
  on_download_ = [](shell::DownloadEvent&) { return false; };
  run("location.href = '/rechnung'");
  ASSERT_TRUE(window_test::spin_until([&] { return !downloads_.empty(); }));
  // Leaves time for a Finished event or a file that must not come.
  window_test::spin_for(std::chrono::milliseconds(500));
  EXPECT_EQ(downloads_.size(), 1u);
  EXPECT_TRUE(saved().empty());
}

TEST_F(ShellDownloads, ADestinationTakenMeanwhileKeepsTheOtherFileAndTakesTheNextName) {
  on_download_ = [&](shell::DownloadEvent& event) {
    if (event.kind == shell::DownloadEvent::Kind::Requested) {
      event.path = folder_ / "a.pdf";
      // The file appears after the destination was chosen and before the hook returns. The
      // temporary stream closes at the end of the statement, so its content is on disk by then.
      std::ofstream(folder_ / "a.pdf") << "schon da";
    }
    return true;
  };
  run("location.href = '/rechnung'");
  ASSERT_TRUE(window_test::spin_until([&] { return ended(); }));
  EXPECT_EQ(downloads_[1].outcome, shell::DownloadOutcome::Saved);
  EXPECT_EQ(downloads_[1].path, folder_ / "a (1).pdf");
  EXPECT_EQ(read(folder_ / "a.pdf"), "schon da");
  EXPECT_EQ(read(folder_ / "a (1).pdf"), "PDF-INHALT");
  // Both files remain. "a (1).pdf" sorts first because a space comes before a dot.
  EXPECT_EQ(saved(), (std::vector<fs::path>{"a (1).pdf", "a.pdf"}));
}

}  // namespace
