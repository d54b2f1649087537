// The product on a machine without the engine's sandbox: with a display, but
// with bubblewrap gone (hidden in a mount namespace of the run's own), the
// start fails with the report naming the missing sandbox; nothing runs
// unconfined.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "app_start_failure.hpp"

namespace {

// In a mount namespace of its own, /dev/null over bwrap, then `program`.
std::vector<std::string> ohne_bubblewrap(const std::string& program) {
  return {"unshare", "--mount", "--propagation", "private", "sh", "-c",
          "mount --bind /dev/null /usr/bin/bwrap && exec \"$0\"", program};
}

TEST(OhneSandbox, DerStartScheitertMitDerFehlendenSandbox) {
  const app_test::Lauf probe = app_test::bis_zum_ende(ohne_bubblewrap("true"), g_get_environ());
  if (!WIFEXITED(probe.status) || WEXITSTATUS(probe.status) != 0) {
    GTEST_SKIP() << "no mount namespace of our own here (needs root): " << probe.fehler;
  }
  const app_test::Lauf lauf = app_test::bis_zum_ende(ohne_bubblewrap(ZELTIR_HUB_PROGRAM), g_get_environ());
  EXPECT_EQ(app_test::startfehler(lauf),
            "die Sandbox für Webinhalte fehlt: /usr/bin/bwrap ist nicht installiert (Paket bubblewrap)");
}

}  // namespace
