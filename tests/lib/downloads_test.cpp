/*
 * Sends hand-made events through the download hook, a request first and usually a finish after it,
 * and checks the destination, the remembered entry and the notice. An accepted request gets a path
 * in the downloads folder, and that path is kept in a map under the download's address. The finish
 * takes the entry out again and uses it to name the file if the event brings no path of its own.
 * The fixture shares the map with the hook, so tests can look into it between the two calls.
 * Notices are read back from the fake application, which also takes the user's answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "download_ordner.hpp"
#include "lib/downloads.hpp"
#include "support/fake_shell.hpp"
#include "support/test_url.hpp"

namespace {

namespace fs = std::filesystem;
using shell::DownloadEvent;

constexpr const char* kBericht = "https://kunden.zeltir.test/dokumente/7?format=pdf";

class Downloads : public ::testing::Test {
 protected:
  // Declared first because the next member is built from its path; members are initialised in the
  // order they stand here.
  download_test::Ordner home;
  fs::path downloads = home.path() / "Downloads";
  std::shared_ptr<fake_shell::FakeApplication> app = std::make_shared<fake_shell::FakeApplication>();
  std::shared_ptr<zeltir::Downloadziele> ziele = std::make_shared<zeltir::Downloadziele>();
  // Must stay below app and ziele, which it is given when it is built. Sharing ziele, not a copy,
  // is what lets the tests see the hook's entries.
  std::function<bool(DownloadEvent&)> hook =
      zeltir::download_haken(app, regeln::Portal{"https", "kunden.zeltir.test", 443}, ziele);

  // The hook already exists when the folder is set, so it has to ask the application for the
  // folder at the time of a request. A test that changes the folder later relies on this too.
  void SetUp() override {
    fs::create_directory(downloads);
    app->set_downloads_folder(downloads);
  }

  // The requested event after the hook has seen it, and the hook's answer.
  std::pair<bool, DownloadEvent> anfragen(const char* adresse, std::string vorschlag) {
    // The kind keeps its default, the request; beenden() sets Finished.
    DownloadEvent e;
    e.url = zeltir::test::url(adresse);
    e.proposed_name = std::move(vorschlag);
    // The hook writes the destination into the event it is handed, so the event is returned along
    // with the answer.
    const bool weiter = hook(e);
    return {weiter, std::move(e)};
  }

  // Reports the end of the download for this address. With std::nullopt as pfad, the hook has to
  // fall back on what the request left in the map.
  bool beenden(const char* adresse, std::optional<fs::path> pfad, shell::DownloadOutcome ausgang) {
    DownloadEvent e;
    e.kind = DownloadEvent::Kind::Finished;
    e.url = zeltir::test::url(adresse);
    e.path = std::move(pfad);
    e.outcome = ausgang;
    return hook(e);
  }

  // The key is the parsed address written out again, not the text passed in, so the lookup goes
  // through the same url() step as the events. std::nullopt means that no entry is kept.
  std::optional<fs::path> eintrag(const char* adresse) const {
    auto it = ziele->ziele.find(zeltir::test::url(adresse).href());
    if (it == ziele->ziele.end()) return std::nullopt;
    return it->second;
  }
};

struct NamensFall {
  const char* vorschlag;
  const char* name;
};

// Only the last part of a proposed path counts, so "../../etc/passwd" becomes passwd and "ordner/"
// has no name left. Characters such as ":" and "?" are dropped. Where nothing usable remains, as
// with ".." or ":?*", the name is "Download". The test writes no files, so the repeated "Download"
// gets no number.
TEST_F(Downloads, DerVorgeschlageneNameWirdSicherGemachtUndInDenDownloadordnerGelegt) {
  const NamensFall faelle[] = {
      {"Rechnung:2024?.pdf", "Rechnung2024.pdf"},
      {"../../etc/passwd", "passwd"},
      {"bericht.pdf", "bericht.pdf"},
      {"", "Download"},
      {".", "Download"},  // not the folder's own name
      {"..", "Download"},
      {"ordner/", "Download"},
      {":?*", "Download"},
  };
  for (const auto& f : faelle) {
    const auto [weiter, e] = anfragen(kBericht, f.vorschlag);
    EXPECT_TRUE(weiter) << f.name;
    EXPECT_EQ(e.path, downloads / f.name) << f.vorschlag;
  }
}

// The clash shows only after cleaning: "Rechnung:2024?.pdf" differs from the file on disk,
// "Rechnung2024.pdf" does not. The number goes before the extension.
TEST_F(Downloads, EineVorhandeneDateiWirdNieVerdraengt) {
  download_test::anlegen(downloads / "Rechnung2024.pdf");
  const auto [weiter, e] = anfragen(kBericht, "Rechnung:2024?.pdf");
  EXPECT_TRUE(weiter);
  EXPECT_EQ(e.path, downloads / "Rechnung2024 (1).pdf");
}

// A blob address carries the origin of the page that made it, and here that origin is the portal.
TEST_F(Downloads, EinBlobEinerPortalseiteWirdAngenommen) {
  const auto [weiter, e] = anfragen("blob:https://kunden.zeltir.test/5c0ffee0-aaaa-4bbb-8ccc-123456789abc",
                                    "export.csv");
  EXPECT_TRUE(weiter);
  EXPECT_EQ(e.path, downloads / "export.csv");
}

// The portal is https, kunden.zeltir.test, port 443, and a difference in one of the three is
// enough to refuse. A refusal leaves no path, no entry and no notice, and the address is not
// opened elsewhere either.
TEST_F(Downloads, DownloadsAusserhalbDesPortalsWerdenStillAbgebrochen) {
  const char* faelle[] = {
      "https://andere.example/datei.pdf",         // another web site
      "http://kunden.zeltir.test/datei.pdf",      // another scheme
      "https://kunden.zeltir.test:8443/datei.pdf",  // another port
      "data:application/pdf;base64,JVBERi0=",
      "blob:https://andere.example/5c0ffee0-aaaa-4bbb-8ccc-123456789abc",
  };
  for (const char* adresse : faelle) {
    const auto [weiter, e] = anfragen(adresse, "datei.pdf");
    EXPECT_FALSE(weiter) << adresse;
    EXPECT_EQ(e.path, std::nullopt) << adresse;
  }
  EXPECT_TRUE(ziele->ziele.empty());
  EXPECT_TRUE(app->messages().empty());
  EXPECT_TRUE(app->opened().empty());
}

// Even the portal's own download is refused here, since there is no place to put it.
TEST_F(Downloads, OhneDownloadordnerWirdJederDownloadStillAbgebrochen) {
  app->set_downloads_folder(std::nullopt);
  const auto [weiter, e] = anfragen(kBericht, "bericht.pdf");
  EXPECT_FALSE(weiter);
  EXPECT_EQ(e.path, std::nullopt);
  EXPECT_TRUE(ziele->ziele.empty());
  EXPECT_TRUE(app->messages().empty());
}

// The backend creates it when it reserves the destination.
TEST_F(Downloads, EinFehlenderDownloadordnerWirdVomHookNichtAngelegt) {
  // SetUp() made the folder and nothing is in it yet; fs::remove would not delete a folder with
  // files inside.
  fs::remove(downloads);
  const auto [weiter, e] = anfragen(kBericht, "bericht.pdf");
  EXPECT_TRUE(weiter);
  EXPECT_EQ(e.path, downloads / "bericht.pdf");
  EXPECT_FALSE(fs::exists(downloads));
}

TEST_F(Downloads, EinAbschlussOhnePfadNimmtDasGemerkteZiel) {
  const auto [weiter, e] = anfragen(kBericht, "bericht.pdf");
  ASSERT_TRUE(weiter);
  EXPECT_EQ(eintrag(kBericht), downloads / "bericht.pdf");
  // The file has to be there before the notice is answered: the check at the end calls
  // fs::canonical, which throws for a missing path.
  download_test::anlegen(*e.path);

  EXPECT_TRUE(beenden(kBericht, std::nullopt, shell::DownloadOutcome::Saved));
  EXPECT_EQ(eintrag(kBericht), std::nullopt);
  ASSERT_EQ(app->messages().size(), 1u);
  EXPECT_EQ(app->messages()[0].message, "„bericht.pdf“ wurde im Ordner „Downloads“ gespeichert.");
  app->answer_message(0, shell::MessageAnswer::Affirmative);
  // Compared in canonical form, so the expected path has its symbolic links resolved, such as one
  // above the temporary folder.
  EXPECT_EQ(app->revealed(), std::vector<fs::path>{fs::canonical(downloads / "bericht.pdf")});
}

// With neither a path nor an entry the notice still appears, but with the general words "Die
// Datei". The affirmative answer then has no file to reveal.
TEST_F(Downloads, EinAbschlussOhnePfadOderEintragNenntKeineDateiUndZeigtNichts) {
  EXPECT_TRUE(beenden(kBericht, std::nullopt, shell::DownloadOutcome::Saved));
  ASSERT_EQ(app->messages().size(), 1u);
  EXPECT_EQ(app->messages()[0].message, "„Die Datei“ wurde im Ordner „Downloads“ gespeichert.");
  app->answer_message(0, shell::MessageAnswer::Affirmative);
  EXPECT_TRUE(app->revealed().empty());
}

// The entry is only a stand-in for a path the finish does not bring; kept
// past its download's end it would be a leak.
TEST_F(Downloads, JedesEndeNimmtDenEintragUndEinAbschlussMitEigenemPfadNutztDiesenPfad) {
  for (const auto ausgang : {shell::DownloadOutcome::Saved, shell::DownloadOutcome::ConnectionLost,
                             shell::DownloadOutcome::Failed}) {
    anfragen(kBericht, "bericht.pdf");
    // The path differs from the remembered one, yet the entry goes, because it is found by the
    // address and not by the path.
    beenden(kBericht, downloads / "bericht (1).pdf", ausgang);
    EXPECT_TRUE(ziele->ziele.empty());
    // Answered, so that the next end gets a notice of its own.
    app->answer_message(app->messages().size() - 1, shell::MessageAnswer::Dismissed);
  }
  anfragen(kBericht, "bericht.pdf");
  EXPECT_TRUE(beenden(kBericht, home.path() / "woanders.pdf", shell::DownloadOutcome::Saved));
  EXPECT_EQ(eintrag(kBericht), std::nullopt);
  // Three notices from the loop and this one. Its text takes just the file name from the path:
  // "Downloads" stays in it although the file lies directly in home.
  ASSERT_EQ(app->messages().size(), 4u);
  EXPECT_EQ(app->messages()[3].message, "„woanders.pdf“ wurde im Ordner „Downloads“ gespeichert.");
}

// There is one entry per address, so the later request wins. The first finish takes "zweite.pdf"
// out of the map, and the second finds nothing and falls back on "Die Datei".
TEST_F(Downloads, DieZweiteAnfrageDerselbenUrlErsetztDasErsteZiel) {
  anfragen(kBericht, "erste.pdf");
  anfragen(kBericht, "zweite.pdf");
  EXPECT_EQ(ziele->ziele.size(), 1u);
  EXPECT_EQ(eintrag(kBericht), downloads / "zweite.pdf");

  beenden(kBericht, std::nullopt, shell::DownloadOutcome::Saved);
  // Answered before the second finish, whose notice would otherwise wait for this one.
  app->answer_message(0, shell::MessageAnswer::Dismissed);
  beenden(kBericht, std::nullopt, shell::DownloadOutcome::Saved);
  ASSERT_EQ(app->messages().size(), 2u);
  EXPECT_EQ(app->messages()[0].message, "„zweite.pdf“ wurde im Ordner „Downloads“ gespeichert.");
  EXPECT_EQ(app->messages()[1].message, "„Die Datei“ wurde im Ordner „Downloads“ gespeichert.");
  EXPECT_TRUE(ziele->ziele.empty());
}

// The download requested last ends first, which shows that a finish is matched by address and not
// by order.
TEST_F(Downloads, DownloadsVerschiedenerUrlsBehaltenIhreEigenenEintraege) {
  const char* andere = "https://kunden.zeltir.test/dokumente/8";
  anfragen(kBericht, "erste.pdf");
  anfragen(andere, "zweite.pdf");
  beenden(andere, std::nullopt, shell::DownloadOutcome::Saved);
  EXPECT_EQ(eintrag(kBericht), downloads / "erste.pdf");
  EXPECT_EQ(eintrag(andere), std::nullopt);
  ASSERT_EQ(app->messages().size(), 1u);
  EXPECT_EQ(app->messages()[0].message, "„zweite.pdf“ wurde im Ordner „Downloads“ gespeichert.");
}

// No notice is shown, but the entry must go all the same, or it would name the file of a later
// finish without a path.
TEST_F(Downloads, EinAbgebrochenerDownloadZeigtNichtsUndNimmtDenEintrag) {
  anfragen(kBericht, "bericht.pdf");
  EXPECT_TRUE(beenden(kBericht, downloads / "bericht.pdf", shell::DownloadOutcome::Cancelled));
  EXPECT_EQ(eintrag(kBericht), std::nullopt);
  EXPECT_TRUE(app->messages().empty());
}

// The event brings no path, so the name in the error text comes from the entry, which is read
// before it is removed.
TEST_F(Downloads, EinMisslungenerAbschlussZeigtDenFehlerhinweisUndNimmtDenEintrag) {
  anfragen(kBericht, "bericht.pdf");
  EXPECT_TRUE(beenden(kBericht, std::nullopt, shell::DownloadOutcome::Failed));
  EXPECT_EQ(eintrag(kBericht), std::nullopt);
  ASSERT_EQ(app->messages().size(), 1u);
  EXPECT_EQ(app->messages()[0].kind, shell::MessageKind::Error);
  EXPECT_EQ(app->messages()[0].message,
            "„bericht.pdf“ konnte nicht gespeichert werden. Bitte versuchen Sie es noch einmal.");
}

// The refused request left no entry, and its address is not the portal's. A finish is not held
// against the portal again, so the failure is still shown.
TEST_F(Downloads, EinAbgelehnterAlsMisslungenGemeldeterDownloadBekommtDenFehlerhinweis) {
  const char* fremd = "https://andere.example/datei.pdf";
  anfragen(fremd, "datei.pdf");
  EXPECT_TRUE(beenden(fremd, std::nullopt, shell::DownloadOutcome::Failed));
  ASSERT_EQ(app->messages().size(), 1u);
  EXPECT_EQ(app->messages()[0].kind, shell::MessageKind::Error);
}

}  // namespace
