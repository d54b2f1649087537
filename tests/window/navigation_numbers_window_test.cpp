// The watch numbers of a freshly built portal window: its first load takes 1
// and every later navigation to the portal the next one, whichever way it
// comes; the embedded offline page and about:blank take none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app_window.hpp"
#include "regeln/offline.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using app_test::main_shell_window;
using app_test::main_view;
using app_test::shown_address;
using window_test::portal;

bool shows(const std::string& address) {
  return window_test::spin_until([&] { return shown_address() == address && !webkit_web_view_is_loading(main_view()); });
}

void run(const std::string& script) { window_test::evaluate(main_view(), script + "; 0"); }

TEST(Wachnummern, DreiPortalnavigationenNehmenEinsZweiUndDrei) {
  portal().add_page("/", "<!doctype html><title>Start</title><p>Start</p>");
  portal().add_page("/zwei", "<!doctype html><title>Zwei</title><p>Zwei</p>");
  portal().add_page("/drei", "<!doctype html><title>Drei</title><p>Drei</p>");
  ASSERT_NE(main_shell_window(), nullptr);

  ASSERT_TRUE(shows(portal().base_url()));
  EXPECT_EQ(window_test::watches_taken(), 1u);

  const url::Url offline = regeln::offline_adresse(window_test::portal_record());
  ASSERT_TRUE(main_shell_window()->navigate(offline));
  ASSERT_TRUE(shows(offline.href()));
  EXPECT_EQ(window_test::watches_taken(), 1u);

  run("location.href = '" + portal().url("/zwei") + "'");
  ASSERT_TRUE(shows(portal().url("/zwei")));
  EXPECT_EQ(window_test::watches_taken(), 2u);

  ASSERT_TRUE(main_shell_window()->navigate(url::parse_optional("about:blank").value()));
  ASSERT_TRUE(shows("about:blank"));
  EXPECT_EQ(window_test::watches_taken(), 2u);

  run("window.open('" + portal().url("/drei") + "')");
  ASSERT_TRUE(shows(portal().url("/drei")));
  EXPECT_EQ(window_test::watches_taken(), 3u);
  EXPECT_EQ(window_test::shown_toplevels().size(), 1u);
}

}  // namespace
