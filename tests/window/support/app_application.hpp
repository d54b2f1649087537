// The application of the window tests of the product: the real start-up
// (zeltir::anwendung_bauen) on the GTK shell, built for a loopback test portal
// that the tests fill with pages. The portal listens before the application is
// built, so its address can be the application's built-in portal.
#pragma once

#include <cstdint>

#include "lib/fenster.hpp"
#include "regeln/portal.hpp"
#include "support/test_portal.hpp"
#include "support/test_proxy.hpp"

namespace window_test {

// The test portal the application was built for. Port from the environment
// variable ZELTIR_TEST_PORTAL_PORT when set (a parent test that restarts the
// application keeps its portal), else a free one. With ZELTIR_TEST_PORTAL_REFUSES
// set, it starts stopped: a portal whose server refuses connections. With
// ZELTIR_TEST_PORTAL_COOKIE_LOG naming a file, it counts visits of "/" in a
// cookie and writes the Cookie headers it gets there (app_application.cpp).
// ZELTIR_TEST_PORTAL_START plays a portal whose first page never comes:
// "silence" (the request is never answered), "reset" (the connection is
// reset) or "tls" (the portal speaks https with a certificate nobody trusts).
zeltir::test::TestPortal& portal();

// The same portal as the application's hooks hold it: 127.0.0.1, port(), and
// http, or https for a portal started with "tls". ZELTIR_TEST_PORTAL_HOST
// names another host, which only the test proxy finds (it takes every name
// for 127.0.0.1).
regeln::Portal portal_record();

// The test proxy, started before the application when ZELTIR_TEST_PROXY asks
// for it, and named to the system as a user's settings would: "umgebung" in
// http_proxy and https_proxy, "gnome" in the desktop's proxy settings (a
// keyfile in XDG_CONFIG_HOME, for a run with GSETTINGS_BACKEND=keyfile and
// XDG_CURRENT_DESKTOP=GNOME). Nullptr without one.
zeltir::test::TestProxy* proxy();
// With ZELTIR_TEST_PROXY_SCRIPT set, the desktop's proxy settings name a
// script that never ends for every address (support/hanging_proxy_script.hpp).

// How many loads the navigation guard has had watched so far: the watch
// numbers taken in the load state the window was built with.
std::uint64_t watches_taken();

// The times the window's watches run with. The load watchdog's limits are
// short (1.5 s for a portal that accepts no connection, 20 s for one that
// does while no portal page shows), so that a test waits out a limit in a
// moment; 20 s still leaves the engine's first start on a busy machine time
// to show the first page. With ZELTIR_TEST_WACHZEITEN=echt (the runs
// labelled "slow") they are the product's. The offline page's return keeps
// the product's waits: its first, 5 s, is what a network change must beat.
const zeltir::Fensterzeiten& watch_times();

// Whether every watch taken so far has settled, so that none of them can
// switch the window any more: a watch that has not reached its limit ends at
// its next look at the load state.
bool watches_settled();

}  // namespace window_test
