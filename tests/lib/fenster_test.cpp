// The portal window's description and the wiring of its hooks.
#include "lib/fenster.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>

#include "lib/konfiguration.hpp"
#include "regeln/offline.hpp"
#include "support/fake_shell.hpp"
#include "support/test_url.hpp"

namespace zeltir {
namespace {

using fake_shell::FakeApplication;
using zeltir::test::url;

class Fenster : public ::testing::Test {
 protected:
  // The hooks hold the application: closing the windows lets it go.
  void TearDown() override { app->close_all(); }

  std::shared_ptr<FakeApplication> app = std::make_shared<FakeApplication>();
};

// The window every part finds, on the portal's start, named as the product
// and its dialogs; it can be made smaller, down to a minimum within its first
// size.
TEST_F(Fenster, BeschreibtDasFensterMainAufDemStartDesPortals) {
  ASSERT_TRUE(fenster_bauen(app, regeln::Portal::standard(), std::make_shared<Ladezustand>()).ok());

  ASSERT_EQ(app->created_windows().size(), 1u);
  const auto& spec = app->created_windows()[0];
  EXPECT_NE(app->window(kFensterLabel), nullptr);
  EXPECT_EQ(spec.first_address, regeln::Portal::standard().start_url());
  EXPECT_EQ(spec.title, kProduktname);
  // Its page's dialogs carry the window's title, not the page's address.
  EXPECT_EQ(spec.texts.script_dialogs.title, spec.title);
  EXPECT_EQ(spec.texts.context_menu.open_link, "Link öffnen");
  EXPECT_TRUE(spec.resizable);
  EXPECT_GT(spec.min_content_size.width, 0u);
  EXPECT_GT(spec.min_content_size.height, 0u);
  EXPECT_LT(spec.min_content_size.width, spec.content_size.width);
  EXPECT_LT(spec.min_content_size.height, spec.content_size.height);
  EXPECT_EQ(spec.user_agent, browserkennung());
}

// What sites read: an ordinary Safari on a Mac, and after it the product's
// token with the version this build has and the platform.
TEST_F(Fenster, DerUserAgentIstEinSafariTextMitDemProduktkuerzel) {
  const std::string agent = browserkennung();
  const std::string kuerzel = " ZELTIRLumbro/" + std::string(kVersion) + " (linux)";
  ASSERT_TRUE(agent.ends_with(kuerzel)) << agent;
  const std::string safari = agent.substr(0, agent.size() - kuerzel.size());
  EXPECT_TRUE(std::regex_match(safari, std::regex(R"(Mozilla/5\.0 \(Macintosh; Intel Mac OS X [0-9_]+\) )"
                                                  R"(AppleWebKit/[0-9.]+ \(KHTML, like Gecko\) )"
                                                  R"(Version/[0-9.]+ Safari/[0-9.]+)")))
      << safari;
}

TEST_F(Fenster, GibtDenFehlerDerShellUnveraendertZurueck) {
  app->set_create_window_error("Fenster konnte nicht erzeugt werden: kein Bildschirm");

  auto status = fenster_bauen(app, regeln::Portal::standard(), std::make_shared<Ladezustand>());

  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().message, "Fenster konnte nicht erzeugt werden: kein Bildschirm");
  EXPECT_EQ(app->window("main"), nullptr);
}

// The hooks decide with the portal handed in, not with the built-in one.
TEST_F(Fenster, DieHooksHaltenDasPortalMitDemSieGebautWurden) {
  const regeln::Portal demo{"http", "127.0.0.1", 8765};
  ASSERT_TRUE(fenster_bauen(app, demo, std::make_shared<Ladezustand>()).ok());
  auto& hooks = app->created_windows()[0].hooks;
  auto& haupt = static_cast<fake_shell::FakeWindow&>(*app->window("main"));

  EXPECT_EQ(app->created_windows()[0].first_address.href(), "http://127.0.0.1:8765/");
  EXPECT_EQ(hooks.on_navigation(url("http://127.0.0.1:8765/demo")), shell::NavigationResponse::Allow);
  EXPECT_EQ(hooks.on_navigation(url("https://kunden.zeltir.test/")), shell::NavigationResponse::Leave);

  hooks.on_new_window(url("http://127.0.0.1:8765/neu"));
  ASSERT_EQ(haupt.navigations().size(), 1u);
  EXPECT_EQ(haupt.navigations()[0].href(), "http://127.0.0.1:8765/neu");

  shell::DownloadEvent fremd;
  fremd.url = url("https://kunden.zeltir.test/beleg.pdf");
  fremd.proposed_name = "beleg.pdf";
  EXPECT_FALSE(hooks.on_download(fremd));
  EXPECT_TRUE(app->opened().empty());

  // The window's own navigation that left reaches the opener: the first page
  // may leave once by itself, and a click allows one more.
  hooks.on_leave(url("https://kunden.zeltir.test/"));
  hooks.on_leave(url("https://kunden.zeltir.test/zweimal"));
  hooks.on_user_action();
  hooks.on_leave(url("https://kunden.zeltir.test/geklickt"));
  ASSERT_EQ(app->opened().size(), 2u);
  EXPECT_EQ(app->opened()[1].href(), "https://kunden.zeltir.test/geklickt");

  // A page that ended is explained by the window itself: nothing loads.
  haupt.set_address(url("http://127.0.0.1:8765/konto"));
  hooks.on_page_end(haupt, shell::PageEnd::Crashed);
  EXPECT_EQ(haupt.navigations().size(), 1u);
}

// The offline page returns by itself: the window's watch hears the system's
// network changes, so it checks at once and not only after its first wait.
TEST_F(Fenster, NachEinerNetzaenderungKehrtDieOfflineseiteZumErreichbarenPortalZurueck) {
  const regeln::Portal portal{"http", "127.0.0.1", 8765};
  ASSERT_TRUE(fenster_bauen(app, portal, std::make_shared<Ladezustand>()).ok());
  auto& haupt = static_cast<fake_shell::FakeWindow&>(*app->window("main"));
  const url::Url offline = regeln::offline_adresse(portal);
  haupt.set_address(offline);
  app->created_windows()[0].hooks.on_page_load(haupt, offline, shell::PageLoad::Started);
  ASSERT_TRUE(app->change_network());
  ASSERT_EQ(app->checks().size(), 1U);
  EXPECT_EQ(app->checks()[0].address, portal.start_url());
  EXPECT_EQ(app->checks()[0].limit, Rueckkehrzeiten{}.verbindung);
  ASSERT_TRUE(app->answer_check(true));
  ASSERT_EQ(haupt.navigations().size(), 1u);
  EXPECT_EQ(haupt.navigations()[0], portal.start_url());
}

}  // namespace
}  // namespace zeltir
