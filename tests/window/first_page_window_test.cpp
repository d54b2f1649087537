// The window's first page when the portal's server misbehaves, one kind per
// run (ZELTIR_TEST_PORTAL_START, support/app_application.hpp): a server that
// never answers brings the offline page at the watch's limit (40 s, or the
// tests' short one), a reset
// and a certificate nobody trusts bring it at once, the latter with its own
// text, also after a link and after a retry.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app_display.hpp"
#include "app_window.hpp"
#include "load_log.hpp"
#include "support/app_application.hpp"
#include "support/window_test.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::LoadLog;
using app_test::main_view;
using window_test::portal;

// Close to the process's start: before the application is built.
const gint64 kProzessstart = g_get_monotonic_time();

std::string_view art() {
  const char* start = std::getenv("ZELTIR_TEST_PORTAL_START");
  return start ? start : "";
}

std::string offline_seite() {
  std::string adresse = app_test::offline_page(portal().base_url());
  if (art() == "tls") adresse += "&grund=zertifikat";
  return adresse;
}

// From before the first load's first event (the tests' environments are set
// up before the application's own waits for that load to end).
struct ErsteLadung : testing::Environment {
  void SetUp() override {
    log = new LoadLog(main_view());  // never freed: it watches to the end
    angefordert = g_get_monotonic_time();
    // The engine names the pending target as its address; the window does not.
    adresse_anfangs = app_test::shown_address();
    gezeigt_anfangs = app_test::current_address();
  }
  LoadLog* log = nullptr;
  gint64 angefordert = 0;
  std::string adresse_anfangs, gezeigt_anfangs;
};
ErsteLadung* const erste = static_cast<ErsteLadung*>(testing::AddGlobalTestEnvironment(new ErsteLadung));

TEST(ErsteSeite, EndetAufDerOfflineseite) {
  ASSERT_TRUE(art() == "silence" || art() == "reset" || art() == "tls") << "ZELTIR_TEST_PORTAL_START: " << art();
  EXPECT_EQ(erste->adresse_anfangs, portal().base_url());
  EXPECT_EQ(erste->gezeigt_anfangs, "");
  ASSERT_TRUE(window_test::spin_until([] { return erste->log->find(app_test::kOfflinePage, true) != nullptr; }, 90s))
      << erste->log->describe();
  const LoadLog::Load& offline = *erste->log->find(app_test::kOfflinePage, true);
  const LoadLog::Load* versuch = erste->log->find(portal().base_url());
  ASSERT_NE(versuch, nullptr) << "the first load was not seen";
  const double seit_anforderung = app_test::seconds_between(erste->angefordert, offline.started);
  std::printf("%s: offline page %.3f s after the start, %.3f s after the first load was asked for",
              std::string(art()).c_str(), app_test::seconds_between(kProzessstart, offline.started), seit_anforderung);
  // (Without an answer the load ends only when the offline page replaces it.)
  if (art() != "silence" && versuch->failed_at != 0) {
    std::printf(", %.3f s after it failed", app_test::seconds_between(versuch->failed_at, offline.started));
  }
  std::printf("\n");

  app_test::screenshot_if_asked(std::string("erste-seite-") + std::string(art()));
  EXPECT_EQ(offline.uri, offline_seite());
  EXPECT_EQ(app_test::current_address(), offline.uri);
  EXPECT_EQ(app_test::explanation(), art() == "tls" ? app_test::kCertificateText : app_test::kNoConnectionText);
  const double grenze = std::chrono::duration<double>(window_test::watch_times().wache.grenze_erreichbar).count();
  if (art() == "silence") {
    // The watch found no page shown on a reachable portal: its limit.
    EXPECT_GE(seit_anforderung, grenze);
    EXPECT_LT(seit_anforderung, grenze + 20.0);
  } else {
    ASSERT_TRUE(versuch->failed);
    EXPECT_LT(app_test::seconds_between(versuch->failed_at, offline.started), 5.0);
    // Before the watch's limit, even with the engine's start.
    EXPECT_LT(seit_anforderung, grenze);
  }
}

// The offline page after `fehlschlag`, with the certificate as its reason.
// Under load the engine at times reports the refused certificate of a later
// load only as a cancelled connection (load_failure.cpp): the offline page
// comes all the same, without the reason it was not told.
void erwarte_offlineseite_nach(const LoadLog::Load& fehlschlag, const LoadLog& log) {
  EXPECT_TRUE(fehlschlag.failed);
  const bool zertifikat = fehlschlag.error.rfind("g-tls-error-quark", 0) == 0;
  if (!zertifikat) std::printf("tls: the engine reported \"%s\" for %s\n", fehlschlag.error.c_str(), fehlschlag.uri.c_str());
  EXPECT_EQ(log.find(app_test::kOfflinePage)->uri,
            zertifikat ? offline_seite() : app_test::offline_page(portal().base_url()));
  EXPECT_EQ(app_test::explanation(), zertifikat ? app_test::kCertificateText : app_test::kNoConnectionText);
}

// Over a certificate nobody trusts no portal page can come, so the page with
// the link is one the engine did not fetch, loaded under a portal address.
TEST(ZertifikatAbgelehnt, AuchNachEinemLinkUndBeimNeuenVersuch) {
  ASSERT_EQ(art(), "tls");
  LoadLog log(main_view());
  const std::string konto = portal().url("/konto");
  webkit_web_view_load_html(
      main_view(), "<!DOCTYPE html><html lang=\"de\"><title>Konto</title><a id=\"weiter\" href=\"/weiter\">Weiter</a>",
      konto.c_str());
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(konto, true) != nullptr; })) << log.describe();
  EXPECT_EQ(app_test::current_address(), konto);

  log.clear();
  const gint64 geklickt = g_get_monotonic_time();
  app_test::in_page("document.getElementById('weiter').click()");
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(app_test::kOfflinePage, true) != nullptr; }, 20s))
      << log.describe();
  const LoadLog::Load* weiter = log.find(portal().url("/weiter"));
  ASSERT_NE(weiter, nullptr) << "the link was not followed";
  const double nach_dem_klick = app_test::seconds_between(geklickt, log.find(app_test::kOfflinePage)->started);
  std::printf("tls: offline page %.3f s after the click on a link\n", nach_dem_klick);
  EXPECT_LT(nach_dem_klick, 5.0);
  erwarte_offlineseite_nach(*weiter, log);

  // The retry leads to the start address, which fails the same way.
  log.clear();
  app_test::in_page("document.getElementById('erneut').click()");
  ASSERT_TRUE(window_test::spin_until([&] { return log.find(app_test::kOfflinePage, true) != nullptr; }, 20s))
      << log.describe();
  const LoadLog::Load* versuch = log.find(portal().base_url());
  ASSERT_NE(versuch, nullptr) << "the retry did not lead to the portal";
  erwarte_offlineseite_nach(*versuch, log);
  EXPECT_EQ(app_test::in_page("String(document.getElementById('erneut').disabled)"), "false") << "not a fresh page";
  EXPECT_TRUE(portal().requests().empty()) << "a request came through the untrusted connection";
}

}  // namespace
