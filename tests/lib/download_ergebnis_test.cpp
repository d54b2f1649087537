/*
 * Drives zeltir::download_ergebnis against a fake application and checks the notice it raises and
 * what follows from the answer. A test passes one or more outcomes with optional paths, reads the
 * recorded message back, and then plays the user through answer_message, which may lead to a path
 * in revealed(). Table tests pin down wording and buttons with made-up paths, while the tests that
 * expect a revealed path work on real files, because the path is resolved on disk at the time of
 * the answer. A refused reveal takes one step more: its notice appears after drain_posts has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "download_ordner.hpp"
#include "lib/download_ergebnis.hpp"
#include "support/case_name.hpp"
#include "support/fake_shell.hpp"

namespace {

namespace fs = std::filesystem;
using shell::MessageAnswer;

// Expected when a plain failure comes with no path or with one that has no last component, such as
// "/". With a usable name the sentence starts with that name instead, so those rows spell their
// text out.
constexpr const char* kFehlertext = "Der Download konnte nicht gespeichert werden. Bitte versuchen Sie es noch einmal.";

// GoogleTest builds a new fixture for each test, so messages, windows and files from one test
// can't reach another. The table tests leave `app` alone and create their own application per row.
class DownloadErgebnis : public ::testing::Test {
 protected:
  download_test::Ordner ordner;
  fake_shell::FakeApplication app;

  // Uses EXPECT because ASSERT returns without a value and so can't be used in a function that
  // returns one. After a failed count the test goes on, hence the empty spec rather than an index
  // into an empty list.
  shell::MessageSpec einzige_meldung() {
    const auto meldungen = app.messages();
    EXPECT_EQ(meldungen.size(), 1u);
    return meldungen.empty() ? shell::MessageSpec{} : meldungen[0];
  }
};

struct ErfolgsFall {
  // Absent and present but empty are separate inputs; both must lead to the same wording, „Die
  // Datei“.
  std::optional<fs::path> pfad;
  const char* meldung;
};

TEST_F(DownloadErgebnis, ErfolgNenntDieDateiUndBietetAnSieZuZeigen) {
  // The rows go from ordinary names to ones that can't be shown as they are. Each of the two bad
  // bytes \xff and \xfe becomes its own U+FFFD. Invisible or line-breaking characters appear as a
  // bracketed code point, so U+2029 can't start a new line in the notice. The last name has 55
  // characters and is cut in the middle to 48: the first 24, an ellipsis and the last 23, which
  // keeps the extension readable.
  const ErfolgsFall faelle[] = {
      {fs::path("/home/u/Downloads/bericht.pdf"), "„bericht.pdf“ wurde im Ordner „Downloads“ gespeichert."},
      {fs::path("/home/u/Downloads/Übersicht 2024.xlsx"), "„Übersicht 2024.xlsx“ wurde im Ordner „Downloads“ gespeichert."},
      {fs::path("/home/u/Downloads/b\xff\xfe.pdf"), "„b\uFFFD\uFFFD.pdf“ wurde im Ordner „Downloads“ gespeichert."},
      {std::nullopt, "„Die Datei“ wurde im Ordner „Downloads“ gespeichert."},
      {fs::path(""), "„Die Datei“ wurde im Ordner „Downloads“ gespeichert."},
      {fs::path("/"), "„Die Datei“ wurde im Ordner „Downloads“ gespeichert."},
      {fs::path("/home/u/.."), "„Die Datei“ wurde im Ordner „Downloads“ gespeichert."},
      // The name keeps what the naming rules left, the notice shows it on one line.
      {fs::path("/home/u/Downloads/a.pdf\u2029Rufen Sie 0800 123456 an."),
       "„a.pdf[U+2029]Rufen Sie 0800 123456 an.“ wurde im Ordner „Downloads“ gespeichert."},
      {fs::path("/home/u/Downloads/Kon\u00ADto\u3164.pdf"), "„Kon[U+00AD]to[U+3164].pdf“ wurde im Ordner „Downloads“ gespeichert."},
      {fs::path("/home/u/Downloads/Jahresabrechnung_2024_Kundennummer_0123456789_final.pdf"),
       "„Jahresabrechnung_2024_Ku\u2026er_0123456789_final.pdf“ wurde im Ordner „Downloads“ gespeichert."},
  };
  for (const auto& f : faelle) {
    // A new application per row keeps the count at one and makes index 0 this row's notice.
    fake_shell::FakeApplication a;
    zeltir::download_ergebnis(a, {{shell::DownloadOutcome::Saved, f.pfad}});
    // ASSERT rather than EXPECT, since the next line indexes the list and would read past its end
    // if no notice had come.
    ASSERT_EQ(a.messages().size(), 1u);
    const auto m = a.messages()[0];
    EXPECT_EQ(m.message, f.meldung);
    EXPECT_EQ(m.title, "ZELTIR HUB");
    EXPECT_EQ(m.kind, shell::MessageKind::Info);
    EXPECT_EQ(m.affirmative_label, "Im Ordner zeigen");
    EXPECT_EQ(m.dismiss_label, "OK");
  }
}

struct FehlerFall {
  // Decides which sentence about the cause, if any, stands between the failure and the request to
  // try again.
  shell::DownloadOutcome ausgang;
  std::optional<fs::path> pfad;
  const char* meldung;
};

TEST_F(DownloadErgebnis, FehlschlagNenntDieDateiUndWoBekanntDenGrundMitEinemKnopf) {
  using enum shell::DownloadOutcome;
  // Name and cause vary independently. Failed adds no cause, while ConnectionLost, DiskFull and
  // FolderNotWritable each insert one sentence. The last row shows that a missing name doesn't
  // suppress the cause.
  const FehlerFall faelle[] = {
      {Failed, std::nullopt, kFehlertext},
      {Failed, fs::path("/"), kFehlertext},
      {Failed, fs::path("/home/u/Downloads/kaputt.pdf"),
       "„kaputt.pdf“ konnte nicht gespeichert werden. Bitte versuchen Sie es noch einmal."},
      {ConnectionLost, fs::path("/home/u/Downloads/kaputt.pdf"),
       "„kaputt.pdf“ konnte nicht gespeichert werden. Die Verbindung zum Portal ist abgebrochen. "
       "Bitte versuchen Sie es noch einmal."},
      {DiskFull, fs::path("/home/u/Downloads/kaputt.pdf"),
       "„kaputt.pdf“ konnte nicht gespeichert werden. Der Datenträger ist voll. Bitte versuchen Sie es noch einmal."},
      {FolderNotWritable, fs::path("/home/u/Downloads/kaputt.pdf"),
       "„kaputt.pdf“ konnte nicht gespeichert werden. In den Ordner „Downloads“ kann nicht geschrieben werden. "
       "Bitte versuchen Sie es noch einmal."},
      {ConnectionLost, std::nullopt,
       "Der Download konnte nicht gespeichert werden. Die Verbindung zum Portal ist abgebrochen. "
       "Bitte versuchen Sie es noch einmal."},
  };
  for (const auto& f : faelle) {
    fake_shell::FakeApplication a;
    zeltir::download_ergebnis(a, {{f.ausgang, f.pfad}});
    ASSERT_EQ(a.messages().size(), 1u);
    const auto m = a.messages()[0];
    EXPECT_EQ(m.message, f.meldung);
    EXPECT_EQ(m.title, "ZELTIR HUB");
    EXPECT_EQ(m.kind, shell::MessageKind::Error);
    EXPECT_EQ(m.affirmative_label, "OK");
    // No second label means a single button: a failed download has left nothing to show in a
    // folder.
    EXPECT_EQ(m.dismiss_label, std::nullopt);
    // Affirmative is the answer that reveals the file in a success notice. Here it belongs to
    // "OK", so neither it nor a dismissal may reveal anything, even for rows that carry a path.
    a.answer_message(0, MessageAnswer::Affirmative);
    a.answer_message(0, MessageAnswer::Dismissed);
    EXPECT_TRUE(a.revealed().empty());
  }
}

// The download folder by its own name: the desktop's may be another than "Downloads".
TEST_F(DownloadErgebnis, DieHinweiseNennenDenDownloadordnerBeiSeinemEigenenNamen) {
  // The trailing slash matters: fs::path::filename() is empty for such a path, yet the notice must
  // still say „Heruntergeladen“.
  app.set_downloads_folder(fs::path("/home/u/Heruntergeladen/"));
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, fs::path("/home/u/Heruntergeladen/a.pdf")}});
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::FolderNotWritable, fs::path("/home/u/Heruntergeladen/a.pdf")}});
  app.set_downloads_folder(fs::path("/"));
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, fs::path("/a.pdf")}});
  // Folder names get the same bracketed form as file names. This call has both in one message,
  // U+2028 in the folder and U+202E in the file.
  app.set_downloads_folder(fs::path("/home/u/Her\u2028unter"));
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::FolderNotWritable, fs::path("/home/u/Her\u2028unter/a\u202E.pdf")}});
  const auto m = app.messages();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].message, "„a.pdf“ wurde im Ordner „Heruntergeladen“ gespeichert.");
  EXPECT_EQ(m[1].message,
            "„a.pdf“ konnte nicht gespeichert werden. In den Ordner „Heruntergeladen“ kann nicht geschrieben werden. "
            "Bitte versuchen Sie es noch einmal.");
  EXPECT_EQ(m[2].message, "„a.pdf“ wurde im Ordner „Downloads“ gespeichert.");  // a folder without a name
  EXPECT_EQ(m[3].message,
            "„a[U+202E].pdf“ konnte nicht gespeichert werden. In den Ordner „Her[U+2028]unter“ kann nicht geschrieben "
            "werden. Bitte versuchen Sie es noch einmal.");
}

// The parent is fixed when the notice is raised. The first two calls run before "main" exists and
// stay without a parent although it is added later; the window "andere" doesn't count as a
// substitute.
TEST_F(DownloadErgebnis, DerHinweisHaengtNurDannAmHauptfensterWennEsDasGibt) {
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, std::nullopt}});
  app.add_window("andere");
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Failed, std::nullopt}});
  app.add_window("main");
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, std::nullopt}});
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Failed, std::nullopt}});
  const auto m = app.messages();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].parent_label, std::nullopt);
  EXPECT_EQ(m[1].parent_label, std::nullopt);
  EXPECT_EQ(m[2].parent_label, "main");
  EXPECT_EQ(m[3].parent_label, "main");
}

TEST_F(DownloadErgebnis, ImOrdnerZeigenZeigtDenKanonischenPfad) {
  // The directory must exist although the path leaves it again through "..": fs::canonical looks
  // up each component on disk and fails on a missing one.
  fs::create_directory(ordner.path() / "unter");
  download_test::anlegen(ordner.path() / "bericht.pdf");
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, ordner.path() / "unter" / ".." / "bericht.pdf"}});
  EXPECT_EQ(einzige_meldung().message, "„bericht.pdf“ wurde im Ordner „Downloads“ gespeichert.");
  app.answer_message(0, MessageAnswer::Affirmative);
  EXPECT_EQ(app.revealed(), std::vector<fs::path>{fs::canonical(ordner.path() / "bericht.pdf")});
}

// The last component here is "..", which is no file name, so the text falls back to „Die Datei“
// while the path itself stays usable for revealing.
TEST_F(DownloadErgebnis, EinPfadOhneLetztenBestandteilWirdTrotzdemGezeigt) {
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, ordner.path() / "unter" / ".."}});
  EXPECT_EQ(einzige_meldung().message, "„Die Datei“ wurde im Ordner „Downloads“ gespeichert.");
  app.answer_message(0, MessageAnswer::Affirmative);
  EXPECT_EQ(app.revealed(), std::vector<fs::path>{});  // "unter" does not exist: nothing to resolve
  fs::create_directory(ordner.path() / "unter");
  // The same notice is answered a second time. That it now reveals the folder shows that the path
  // is resolved on each answer and not once when the notice is raised.
  app.answer_message(0, MessageAnswer::Affirmative);
  EXPECT_EQ(app.revealed(), std::vector<fs::path>{fs::canonical(ordner.path())});
}

TEST_F(DownloadErgebnis, OkTutNichtsWeiter) {
  download_test::anlegen(ordner.path() / "bericht.pdf");
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, ordner.path() / "bericht.pdf"}});
  app.answer_message(0, MessageAnswer::Dismissed);
  EXPECT_TRUE(app.revealed().empty());
}

TEST_F(DownloadErgebnis, EineGeloeschteDateiWirdNichtGezeigt) {
  download_test::anlegen(ordner.path() / "bericht.pdf");
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, ordner.path() / "bericht.pdf"}});
  // Removed between notice and answer, so the path was good when the message appeared and no
  // longer resolves when the button is pressed.
  fs::remove(ordner.path() / "bericht.pdf");
  app.answer_message(0, MessageAnswer::Affirmative);
  EXPECT_TRUE(app.revealed().empty());
}

// „Im Ordner zeigen“ that the system cannot carry out: one notice, shown on
// the main loop (the answer came on a thread of the dialog's).
TEST_F(DownloadErgebnis, EinVerweigertesZeigenWirdGesagt) {
  const std::pair<shell::OpenOutcome, const char*> faelle[] = {
      {shell::OpenOutcome::NoProgram,
       "Zum Zeigen von Ordnern ist auf diesem Rechner weder ein Dateimanager noch ein Programm eingerichtet."},
      {shell::OpenOutcome::Failed, "Der Ordner ließ sich nicht zeigen."},
  };
  for (const auto& [ausgang, hinweis] : faelle) {
    fake_shell::FakeApplication anwendung;
    download_test::anlegen(ordner.path() / "bericht.pdf");
    // Has to be set before the answer, because answering is what triggers the reveal attempt.
    anwendung.set_reveal_outcome(ausgang);
    zeltir::download_ergebnis(anwendung, {{shell::DownloadOutcome::Saved, ordner.path() / "bericht.pdf"}});
    anwendung.answer_message(0, MessageAnswer::Affirmative);
    // The fake records the attempt even though it reports a refusal, which proves the path did
    // resolve and the second notice stems from the reveal itself.
    EXPECT_EQ(anwendung.revealed().size(), 1u);
    EXPECT_EQ(anwendung.messages().size(), 1u) << "gezeigt, bevor die Hauptschleife lief";
    // Exactly one task was posted. Running it stands in for the main loop and raises the second
    // notice, which is why the count goes from 1 to 2 only afterwards.
    EXPECT_EQ(anwendung.drain_posts(), 1u);
    ASSERT_EQ(anwendung.messages().size(), 2u);
    EXPECT_EQ(anwendung.messages()[1].message, hinweis);
    EXPECT_EQ(anwendung.messages()[1].affirmative_label, "OK");
  }
}

TEST_F(DownloadErgebnis, DieAntwortDarfAufEinemAnderenThreadKommen) {
  download_test::anlegen(ordner.path() / "bericht.pdf");
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, ordner.path() / "bericht.pdf"}});
  // join() ends the thread before revealed() is read, so the check neither races with the answer
  // nor misses it.
  std::thread([&] { app.answer_message(0, MessageAnswer::Affirmative); }).join();
  EXPECT_EQ(app.revealed().size(), 1u);
}

}  // namespace

namespace {

// Several downloads in one notice: how many were saved and how many failed.
struct Sammelfall {
  const char* name;
  // Order matters for revealing but not for the text, which puts the saved files before the failed
  // ones.
  std::vector<zeltir::Downloadausgang> ausgaenge;
  const char* meldung;
  // Info when all were saved, Error when none was, Warning for a mixture.
  shell::MessageKind art;
  // "OK" as soon as one file was saved, since the first button then offers to show it; absent when
  // all failed.
  std::optional<std::string> zweiter_knopf;
};

// The instantiation below prefixes this suite's name with "Faelle/", so the plain TEST that also
// uses the name Sammelhinweis runs as a separate suite without a parameter.
class Sammelhinweis : public ::testing::TestWithParam<Sammelfall> {};

TEST_P(Sammelhinweis, NenntWieVieleGespeichertUndWieVieleGescheitertSind) {
  using enum shell::DownloadOutcome;
  fake_shell::FakeApplication app;
  zeltir::download_ergebnis(app, GetParam().ausgaenge);
  ASSERT_EQ(app.messages().size(), 1u);
  const auto m = app.messages()[0];
  EXPECT_EQ(m.message, GetParam().meldung);
  EXPECT_EQ(m.kind, GetParam().art);
  EXPECT_EQ(m.dismiss_label, GetParam().zweiter_knopf);
}

// These paths serve for wording alone. No notice built from them is answered, so the files needn't
// exist.
const fs::path kA = "/home/u/Downloads/a.pdf";
const fs::path kB = "/home/u/Downloads/b.pdf";
const fs::path kC = "/home/u/Downloads/c.pdf";

// Each half of the message counts for itself: a single file is named, two or more are counted. A
// cause is given just for a single failure, so DiskFull plus Failed yields „2 Downloads“ without
// one, while the lone ConnectionLost between two saved files keeps its name and cause.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Sammelhinweis,
    ::testing::Values(
        Sammelfall{"DreiGespeichert",
                   {{shell::DownloadOutcome::Saved, kA}, {shell::DownloadOutcome::Saved, kB},
                    {shell::DownloadOutcome::Saved, kC}},
                   "3 Dateien wurden im Ordner „Downloads“ gespeichert.", shell::MessageKind::Info, "OK"},
        Sammelfall{"ZweiGescheitert",
                   {{shell::DownloadOutcome::DiskFull, kA}, {shell::DownloadOutcome::Failed, kB}},
                   "2 Downloads konnten nicht gespeichert werden. Bitte versuchen Sie es noch einmal.",
                   shell::MessageKind::Error, std::nullopt},
        Sammelfall{"ZweiGespeichertEinerGescheitert",
                   {{shell::DownloadOutcome::Saved, kA}, {shell::DownloadOutcome::ConnectionLost, kB},
                    {shell::DownloadOutcome::Saved, kC}},
                   "2 Dateien wurden im Ordner „Downloads“ gespeichert. „b.pdf“ konnte nicht gespeichert werden. "
                   "Die Verbindung zum Portal ist abgebrochen. Bitte versuchen Sie es noch einmal.",
                   shell::MessageKind::Warning, "OK"},
        Sammelfall{"EinerGespeichertZweiGescheitert",
                   {{shell::DownloadOutcome::Failed, kA}, {shell::DownloadOutcome::Saved, kB},
                    {shell::DownloadOutcome::Failed, kC}},
                   "„b.pdf“ wurde im Ordner „Downloads“ gespeichert. 2 Downloads konnten nicht gespeichert werden. "
                   "Bitte versuchen Sie es noch einmal.",
                   shell::MessageKind::Warning, "OK"}),
    zeltir::test::CaseName());

// The notice of several saved files shows the last of them in its folder.
TEST(Sammelhinweis, ImOrdnerZeigenZeigtDieZuletztGespeicherteDatei) {
  download_test::Ordner ordner;
  download_test::anlegen(ordner.path() / "a.pdf");
  download_test::anlegen(ordner.path() / "b.pdf");
  fake_shell::FakeApplication app;
  // The failed c.pdf stands last on purpose: the file to reveal is the last saved one, b.pdf, and
  // not the last entry of the list.
  zeltir::download_ergebnis(app, {{shell::DownloadOutcome::Saved, ordner.path() / "a.pdf"},
                                  {shell::DownloadOutcome::Saved, ordner.path() / "b.pdf"},
                                  {shell::DownloadOutcome::Failed, ordner.path() / "c.pdf"}});
  app.answer_message(0, MessageAnswer::Affirmative);
  EXPECT_EQ(app.revealed(), std::vector<fs::path>{fs::canonical(ordner.path() / "b.pdf")});
}

}  // namespace
