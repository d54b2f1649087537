// The product's window where the system names a proxy (see the runs in
// CMakeLists.txt): the portal is reachable only through it, under a name no
// resolver knows, or it is on the proxy's ignore list and the proxy named is
// dead. Either way a portal page that loads must stay however long it takes.
// An https portal is reached through the proxy's tunnel (HinterEinemProxyTunnel).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app_window.hpp"
#include "load_log.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::kOfflinePage;
using app_test::LoadLog;
using app_test::main_view;
using window_test::portal;

// An address of the portal as the application knows it.
std::string address(const std::string& path) {
  std::string base = window_test::portal_record().start_url().href();
  base.pop_back();
  return base + path;
}

bool through_proxy(const std::string& host) {
  zeltir::test::TestProxy* proxy = window_test::proxy();
  if (proxy == nullptr) return false;
  const auto lines = proxy->request_lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(host) != std::string::npos; });
}

TEST(HinterEinemProxy, DieStartseiteKommt) {
  portal().add_page("/", "<!DOCTYPE html><html lang=\"de\"><title>Portal</title><h1>Startseite</h1></html>");
  ASSERT_TRUE(app_test::open_page(address("/"))) << app_test::shown_address();
  EXPECT_EQ(window_test::evaluate(main_view(), "document.title"), std::optional<std::string>("Portal"));
  if (window_test::proxy() != nullptr) {
    EXPECT_TRUE(through_proxy(window_test::portal_record().host));
  }
}

// The check that decides between the limit of an unreachable portal and no
// limit at all goes where the engine goes: through the proxy, or past it for
// a host on its ignore list.
TEST(HinterEinemProxy, EineLangsamePortalseiteWirdNichtErsetzt) {
  portal().add_slow_page("/langsam");
  LoadLog log(main_view());
  ASSERT_TRUE(app_test::main_shell_window()->navigate(*url::parse_optional(address("/langsam"))));
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(address("/langsam")) != nullptr; }, 15s))
      << log.describe();
  EXPECT_TRUE(app_test::no_offline_page_comes(log)) << log.describe();
  EXPECT_EQ(app_test::shown_address(), address("/langsam"));
  portal().finish_held_responses("");
}

// The engine tunnels to an https portal through the proxy, and the
// certificate nobody trusts comes back through the tunnel: the offline page
// names it, as it does without a proxy.
TEST(HinterEinemProxyTunnel, DasZertifikatKommtDurchDenTunnel) {
  const std::string zertifikat = app_test::offline_page(window_test::portal_record().start_url().href()) +
                                 "&grund=zertifikat";
  ASSERT_TRUE(window_test::spin_until([&] { return app_test::shown_address() == zertifikat; }, 30s))
      << app_test::shown_address();
  const std::string tunnel = "CONNECT " + window_test::portal_record().host + ":" + std::to_string(portal().port());
  EXPECT_TRUE(through_proxy(tunnel));
}

}  // namespace
