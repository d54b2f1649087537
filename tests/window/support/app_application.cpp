#include "support/app_application.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "lib/ladezustand.hpp"
#include "lib/start.hpp"
#include "pages.hpp"
#include "support/hanging_proxy_script.hpp"
#include "support/window_test.hpp"

namespace window_test {
namespace {

std::uint16_t port_from_environment() {
  const char* text = std::getenv("ZELTIR_TEST_PORTAL_PORT");
  if (text == nullptr) return 0;
  std::uint16_t port = 0;
  std::string_view digits(text);
  std::from_chars(digits.data(), digits.data() + digits.size(), port);
  return port;
}

// For a parent test that restarts the application and looks at its cookies:
// with ZELTIR_TEST_PORTAL_COOKIE_LOG naming a file, "/" counts visits in a
// cookie and shows an image "/gezaehlt" (asked for once the cookie has
// arrived), and both append "<path> <Cookie header or ->" to the file.
void log_cookies_if_asked(zeltir::test::TestPortal& portal) {
  const char* log = std::getenv("ZELTIR_TEST_PORTAL_COOKIE_LOG");
  if (log == nullptr) return;
  const auto logged = [file = std::string(log)](zeltir::test::Handler answer) {
    return [file, answer](const zeltir::test::Request& request) {
      std::ofstream(file, std::ios::app) << request.path << ' ' << request.header("Cookie").value_or("-") << '\n';
      return answer(request);
    };
  };
  portal.add_handler("/", logged([](const zeltir::test::Request& request) {
    auto page = demoportal::count_visit(request);
    page.body += "<img src=\"/gezaehlt\" alt=\"\">";
    return page;
  }));
  portal.add_handler("/gezaehlt", logged(demoportal::always(zeltir::test::Response::not_found())));
}

// For a parent test that ends the application during a download: with
// ZELTIR_TEST_PORTAL_HELD_DOWNLOAD naming a file, "/" starts a download of
// that name when it loads, which never finishes.
void hold_a_download_if_asked(zeltir::test::TestPortal& portal) {
  const char* name = std::getenv("ZELTIR_TEST_PORTAL_HELD_DOWNLOAD");
  if (name == nullptr) return;
  portal.add_page("/", "<!DOCTYPE html><title>Start</title><script>location.href = '/datei';</script>");
  portal.add_held_download("/datei", name, std::string(4096, '%'));
}

// For a parent test that needs a page of its own in the child: with
// ZELTIR_TEST_PORTAL_FIRST_PAGE set, "/" is that HTML; with
// ZELTIR_TEST_PORTAL_FILES set to n, "/datei/1" to "/datei/n" are downloads
// "datei-1.txt" and so on.
void serve_the_parents_pages(zeltir::test::TestPortal& portal) {
  if (const char* page = std::getenv("ZELTIR_TEST_PORTAL_FIRST_PAGE")) portal.add_page("/", page);
  const char* files = std::getenv("ZELTIR_TEST_PORTAL_FILES");
  for (int i = 1; files && i <= std::atoi(files); ++i) {
    portal.add_download("/datei/" + std::to_string(i), "datei-" + std::to_string(i) + ".txt", "Inhalt");
  }
}

std::string_view start_from_environment() {
  const char* start = std::getenv("ZELTIR_TEST_PORTAL_START");
  return start ? start : "";
}

std::string_view proxy_from_environment() {
  const char* proxy = std::getenv("ZELTIR_TEST_PROXY");
  return proxy ? proxy : "";
}

// The desktop's manual proxy for http and https, as GSettings' keyfile
// backend reads it (org.gnome.system.proxy).
bool write_desktop_proxy(std::uint16_t port) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config == nullptr) return false;
  const std::string folder = std::string(config) + "/glib-2.0/settings";
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return false;
  const std::string p = std::to_string(port);
  std::ofstream(folder + "/keyfile") << "[system/proxy]\nmode='manual'\n\n"
                                     << "[system/proxy/http]\nhost='127.0.0.1'\nport=" << p << "\n\n"
                                     << "[system/proxy/https]\nhost='127.0.0.1'\nport=" << p << "\n";
  return true;
}

// The window's load state. Never destroyed: detached watchdogs may hold it
// past the end of main.
std::shared_ptr<zeltir::Ladezustand>& geteilter_ladezustand() {
  static auto* zustand = new std::shared_ptr<zeltir::Ladezustand>(std::make_shared<zeltir::Ladezustand>());
  return *zustand;
}

}  // namespace

zeltir::test::TestPortal& portal() {
  // Never destroyed: the loop and detached watchdogs may outlive any scope.
  static auto* instance = [] {
    const std::string_view start = start_from_environment();
    auto* made = new zeltir::test::TestPortal(
        port_from_environment(), start == "tls" ? zeltir::test::Scheme::Https : zeltir::test::Scheme::Http);
    if (std::getenv("ZELTIR_TEST_PORTAL_REFUSES") != nullptr) made->stop();
    if (start == "silence") made->add_silent_page("/");
    if (start == "reset") made->add_reset("/");
    log_cookies_if_asked(*made);
    hold_a_download_if_asked(*made);
    serve_the_parents_pages(*made);
    return made;
  }();
  return *instance;
}

regeln::Portal portal_record() {
  const char* host = std::getenv("ZELTIR_TEST_PORTAL_HOST");
  return {start_from_environment() == "tls" ? "https" : "http", host ? host : "127.0.0.1", portal().port()};
}

std::uint64_t watches_taken() { return geteilter_ladezustand()->gestartet.load(); }

bool watches_settled() {
  const zeltir::Ladezustand& zustand = *geteilter_ladezustand();
  return zustand.geladen.load() >= zustand.gestartet.load();
}

const zeltir::Fensterzeiten& watch_times() {
  static const zeltir::Fensterzeiten times = [] {
    zeltir::Fensterzeiten made;
    const char* kind = std::getenv("ZELTIR_TEST_WACHZEITEN");
    if (kind != nullptr && std::string_view(kind) == "echt") return made;
    made.wache.grenze_unerreichbar = std::chrono::milliseconds(1500);
    made.wache.grenze_erreichbar = std::chrono::seconds(20);
    made.wache.pruefabstand = std::chrono::milliseconds(50);
    return made;
  }();
  return times;
}

zeltir::test::TestProxy* proxy() {
  static auto* instance = [] {
    const std::string_view kind = proxy_from_environment();
    if (kind.empty()) return static_cast<zeltir::test::TestProxy*>(nullptr);
    auto* made = new zeltir::test::TestProxy;
    if (kind == "umgebung") {
      g_setenv("http_proxy", made->url().c_str(), TRUE);
      g_setenv("https_proxy", made->url().c_str(), TRUE);
    } else if (kind != "gnome" || !write_desktop_proxy(made->port())) {
      std::fprintf(stderr, "ZELTIR_TEST_PROXY: cannot set up \"%s\"\n", std::string(kind).c_str());
      std::abort();
    }
    return made;
  }();
  return instance;
}

// Before the first test: the window's first load has ended. That load starts
// the engine's processes, which on a busy machine can take far longer than
// any later page, so it gets a bound of its own rather than eating into the
// first test's.
class FirstLoadEnded : public testing::Environment {
 public:
  void SetUp() override {
    WebKitWebView* view = web_view(app()->window("main"));
    if (view == nullptr) return;
    if (!wait_until_loaded(view, std::chrono::seconds(60))) std::fprintf(stderr, "the first page is still loading\n");
  }
};

shell::Result<std::unique_ptr<shell::BuiltApplication>> build_application(shell::ApplicationBuilder builder) {
  // Added here, after the environments of the tests' own files, so that those
  // still see the first load under way.
  testing::AddGlobalTestEnvironment(new FirstLoadEnded);
  proxy();  // before the engine starts its network process, which takes our environment
  if (std::getenv("ZELTIR_TEST_PROXY_SCRIPT") != nullptr && !hang_the_proxy_script()) {
    std::fprintf(stderr, "ZELTIR_TEST_PROXY_SCRIPT: cannot set up the hanging proxy script\n");
    std::abort();
  }
  return zeltir::anwendung_bauen(portal_record(), geteilter_ladezustand(), std::move(builder), watch_times());
}

}  // namespace window_test
