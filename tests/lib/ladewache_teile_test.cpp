// The pure parts of the watchdog: the loop's check, the page-load hook, and
// asking the main loop from another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "lib/abfrage.hpp"
#include "lib/ladewache.hpp"
#include "lib/seitenladen.hpp"
#include "support/fake_shell.hpp"
#include "support/test_url.hpp"

namespace {

using zeltir::Wachschritt;
using Uhr = std::chrono::steady_clock;

// One call of pruefe: nummer is the number of the watch that asks, gestartet the number of the
// latest load started, geladen the number of the latest load settled. A watch is over once geladen
// has reached its number or gestartet has passed it.
struct PruefFall {
  const char* name;
  std::uint64_t nummer, gestartet, geladen;
  // Zero is a deadline reached exactly and already counts as expired; a negative value lies in the
  // past.
  int ms_bis_frist;  // deadline minus clock reading
  Wachschritt erwartet;
  bool nutzer_gefragt = false;
};

// The rows fix the order of precedence: ending comes before resting, and resting before the
// deadline. With an open sign-in and a deadline one second past, 1/1/0 still rests, while 1/1/1
// and 1/2/0 end although the user is being asked.
TEST(Wachschritt, ErledigtOderAbgeloestEndetSonstRuhtSieFuerDenNutzerOderEntscheidetDieFrist) {
  const PruefFall faelle[] = {
      {"wartet, vor der Frist", 3, 3, 2, 1, Wachschritt::Warten},
      {"Frist genau erreicht", 3, 3, 2, 0, Wachschritt::Umschalten},
      {"Frist verstrichen", 3, 3, 2, -5000, Wachschritt::Umschalten},
      {"von der eigenen Seite erledigt", 3, 3, 3, 1000, Wachschritt::Ende},
      {"nach der Frist erledigt", 3, 3, 3, -1000, Wachschritt::Ende},
      {"vor der Frist abgelöst", 3, 4, 2, 1000, Wachschritt::Ende},
      {"nach der Frist abgelöst", 3, 4, 2, -1000, Wachschritt::Ende},
      {"von einer späteren Seite erledigt", 3, 5, 5, -1000, Wachschritt::Ende},
      {"noch nichts geladen", 1, 1, 0, -1, Wachschritt::Umschalten},
      {"Anmeldung offen, vor der Frist", 1, 1, 0, 1000, Wachschritt::Ruhen, true},
      {"Anmeldung offen, nach der Frist", 1, 1, 0, -1000, Wachschritt::Ruhen, true},
      {"Anmeldung offen, erledigt", 1, 1, 1, -1000, Wachschritt::Ende, true},
      {"Anmeldung offen, abgelöst", 1, 2, 0, -1000, Wachschritt::Ende, true},
  };
  // A single clock reading serves as both the current time and the base of the deadline. With a
  // second reading, the row of 0 ms could get a deadline slightly in the future and be told to
  // wait.
  const auto jetzt = Uhr::now();
  for (const auto& f : faelle) {
    EXPECT_EQ(zeltir::pruefe(f.nummer, f.gestartet, f.geladen, f.nutzer_gefragt, jetzt, jetzt + std::chrono::milliseconds(f.ms_bis_frist)),
              f.erwartet)
        << f.name;
  }
}

// Each row starts from gestartet 5 and geladen 2, so an expected 5 means the load was settled and
// an expected 2 that the event was ignored.
struct LadeFall {
  const char* adresse;
  shell::PageLoad ereignis;
  std::uint64_t geladen_danach;
  const char* offline = "";  // where the window is sent, "" for nowhere
};

// ziel is the percent-encoded start address of the portal, not the page that failed: the failing
// rows load /konto, yet the target ends at the root.
constexpr const char* kOffline = "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fkunden.zeltir.test%2F";

// A page belongs to the portal when scheme, host and port all agree. An explicit :443 is the https
// default and matches; port 8443, plain http or another host changes nothing, even when that load
// fails.
TEST(Seitenladehook, EinFertigesOderGescheitertesLadenDesPortalsErledigtUndEinFehlschlagBringtDieOfflineseite) {
  const regeln::Portal portal{"https", "kunden.zeltir.test", 443};
  // The table keeps only the pointer from c_str(), so this string has to outlive the loop over the
  // rows.
  const std::string zertifikat = std::string(kOffline) + "&grund=zertifikat";
  const LadeFall faelle[] = {
      {"https://kunden.zeltir.test/konto?x=1#a", shell::PageLoad::Finished, 5},
      {"https://kunden.zeltir.test:443/", shell::PageLoad::Finished, 5},
      {"https://kunden.zeltir.test/", shell::PageLoad::Started, 2},
      {"https://kunden.zeltir.test/konto", shell::PageLoad::Failed, 5, kOffline},
      {"https://kunden.zeltir.test/konto", shell::PageLoad::CertificateRejected, 5, zertifikat.c_str()},
      {kOffline, shell::PageLoad::Finished, 2},
      {kOffline, shell::PageLoad::Failed, 2},
      {"hubapp://localhost/index.html", shell::PageLoad::Finished, 2},
      {"https://kunden.zeltir.test:8443/", shell::PageLoad::Finished, 2},
      {"https://kunden.zeltir.test:8443/", shell::PageLoad::Failed, 2},
      {"http://kunden.zeltir.test/", shell::PageLoad::Finished, 2},
      {"https://andere.example/", shell::PageLoad::Finished, 2},
      {"https://andere.example/", shell::PageLoad::CertificateRejected, 2},
      {"about:blank", shell::PageLoad::Finished, 2},
  };
  for (const auto& f : faelle) {
    // A fresh window and state for each row keep navigations and counters from leaking into the
    // next one.
    fake_shell::FakeWindow fenster("main");
    auto zustand = std::make_shared<zeltir::Ladezustand>();
    zustand->gestartet = 5;
    zustand->geladen = 2;
    // The hook raises geladen to the number of the latest load, from 2 straight to 5, and does not
    // count up by one. Loads that were superseded in between are settled with it.
    zeltir::seitenlade_haken(portal, zustand)(fenster, zeltir::test::url(f.adresse), f.ereignis);
    EXPECT_EQ(zustand->geladen.load(), f.geladen_danach) << f.adresse;
    // Settling a load must not look like starting one, since a higher gestartet would end a
    // running watch.
    EXPECT_EQ(zustand->gestartet.load(), 5u) << f.adresse;
    std::string gesendet;
    // Joining the addresses checks number and target in one comparison: sending the window twice
    // would yield the address twice and fail.
    for (const auto& ziel : fenster.navigations()) gesendet += ziel.href();
    EXPECT_EQ(gesendet, f.offline) << f.adresse;
  }
}

// A failed navigation is dropped, as every fire-and-forget request.
TEST(Seitenladehook, EineOfflineseiteDieSichNichtZeigenLaesstIstKeinFehler) {
  const regeln::Portal portal{"https", "kunden.zeltir.test", 443};
  fake_shell::FakeWindow fenster("main");
  fenster.set_navigate_error("kaputt");
  auto zustand = std::make_shared<zeltir::Ladezustand>();
  zustand->gestartet = 1;
  zeltir::seitenlade_haken(portal, zustand)(fenster, portal.start_url(), shell::PageLoad::Failed);
  // The fake records the attempt even though it reports an error, so exactly one entry also shows
  // that the hook does not try again.
  EXPECT_EQ(fenster.navigations().size(), 1u);
  // The load counts as settled although the offline page could not be shown.
  EXPECT_EQ(zustand->geladen.load(), 1u);
}

// Asks the main loop for the address of the main window. A missing window, a missing address and a
// question that never ran all come back as nullopt, so the caller cannot tell them apart.
std::optional<std::string> frage_nach_der_adresse(shell::Application& app) {
  return zeltir::abfragen<std::optional<std::string>>(app, [](shell::Application& a) -> std::optional<std::string> {
    shell::WebViewWindow* fenster = a.window("main");
    if (fenster == nullptr) return std::nullopt;
    auto adresse = fenster->current_address();
    // The answer is an owned string, so the asking thread holds nothing that belongs to the window
    // once the loop moves on.
    return adresse ? std::optional<std::string>(adresse->href()) : std::nullopt;
  });
}

TEST(Abfrage, DieHauptschleifeAntwortet) {
  fake_shell::FakeApplication app;
  app.add_window("main").set_address(zeltir::test::url("https://kunden.zeltir.test/konto"));
  // The asker blocks until its question is served. It needs its own thread here, because this one
  // has to play the main loop.
  auto antwort = std::async(std::launch::async, [&] { return frage_nach_der_adresse(app); });
  // Waiting for the post first gives the next check its meaning: otherwise the 50 ms could run out
  // simply because the thread had not started.
  ASSERT_TRUE(app.await_posts(1, std::chrono::seconds(10)));
  EXPECT_EQ(antwort.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);  // it waits for the loop
  EXPECT_EQ(app.drain_posts(), 1u);
  EXPECT_EQ(antwort.get(), "https://kunden.zeltir.test/konto");
}

TEST(Abfrage, WirdDirektAufDemFragendenThreadBeantwortet) {
  fake_shell::FakeApplication app;
  // The question runs within the post itself, so the test needs neither a second thread nor a
  // drain.
  app.set_post_mode(fake_shell::PostMode::Inline);
  EXPECT_EQ(frage_nach_der_adresse(app), std::nullopt);  // no window
  app.add_window("main");
  EXPECT_EQ(frage_nach_der_adresse(app), std::nullopt);  // no address
}

TEST(Abfrage, AbgelehnteArbeitAntwortetDenLeerenWert) {
  fake_shell::FakeApplication app;
  // Window and address are both present, so the empty answer below can only come from the refusal.
  app.add_window("main").set_address(zeltir::test::url("https://kunden.zeltir.test/"));
  app.set_post_mode(fake_shell::PostMode::Refuse);
  EXPECT_EQ(frage_nach_der_adresse(app), std::nullopt);
  // The refused post is counted too; one call means the question is not posted again.
  EXPECT_EQ(app.post_calls(), 1u);
}

TEST(Abfrage, VonEinerBeendetenSchleifeVerworfeneArbeitAntwortetDenLeerenWert) {
  fake_shell::FakeApplication app;
  app.add_window("main").set_address(zeltir::test::url("https://kunden.zeltir.test/"));
  auto antwort = std::async(std::launch::async, [&] { return frage_nach_der_adresse(app); });
  ASSERT_TRUE(app.await_posts(1, std::chrono::seconds(10)));
  // The question is discarded without having run, as when the loop ends with work still queued.
  EXPECT_EQ(app.drop_posts(), 1u);
  // Destroying the queued question has to wake the asker, which would otherwise wait for an answer
  // nobody can give.
  ASSERT_EQ(antwort.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(antwort.get(), std::nullopt);
}

}  // namespace
