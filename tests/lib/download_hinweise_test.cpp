// One download notice at a time: what ends while one is shown comes together
// in the next, once the shown one is answered.
#include "lib/download_hinweise.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "support/fake_shell.hpp"

namespace {

namespace fs = std::filesystem;
using shell::DownloadOutcome;
using shell::MessageAnswer;

class Downloadhinweise : public ::testing::Test {
 protected:
  std::shared_ptr<fake_shell::FakeApplication> app = std::make_shared<fake_shell::FakeApplication>();
  std::shared_ptr<zeltir::Downloadhinweise> hinweise = std::make_shared<zeltir::Downloadhinweise>(app);

  void SetUp() override { app->set_post_mode(fake_shell::PostMode::Queue); }

  void fertig(const char* name, DownloadOutcome ausgang = DownloadOutcome::Saved) {
    hinweise->melden({ausgang, fs::path("/home/u/Downloads") / name});
  }
  std::string meldung(std::size_t i) { return app->messages().at(i).message; }
};

TEST_F(Downloadhinweise, EinSturmZeigtImmerNurEinenHinweisUndDannDieSumme) {
  fertig("1.txt");
  for (int i = 2; i <= 200; ++i) fertig((std::to_string(i) + ".txt").c_str());
  ASSERT_EQ(app->messages().size(), 1u);
  EXPECT_EQ(meldung(0), "„1.txt“ wurde im Ordner „Downloads“ gespeichert.");

  // Answered on the dialog's thread: the next notice comes from the main loop.
  std::thread([&] { app->answer_message(0, MessageAnswer::Dismissed); }).join();
  EXPECT_EQ(app->messages().size(), 1u);
  EXPECT_EQ(app->drain_posts(), 1u);
  ASSERT_EQ(app->messages().size(), 2u);
  EXPECT_EQ(meldung(1), "199 Dateien wurden im Ordner „Downloads“ gespeichert.");

  // Nothing waits: answering the last one shows nothing more, and the next
  // download is shown at once again.
  app->answer_message(1, MessageAnswer::Dismissed);
  EXPECT_EQ(app->drain_posts(), 0u);
  fertig("spaeter.txt", DownloadOutcome::DiskFull);
  ASSERT_EQ(app->messages().size(), 3u);
  EXPECT_EQ(meldung(2),
            "„spaeter.txt“ konnte nicht gespeichert werden. Der Datenträger ist voll. Bitte versuchen Sie es noch einmal.");
}

TEST_F(Downloadhinweise, EinHinweisZaehltNurEinmalAlsBeantwortet) {
  fertig("a.txt");
  fertig("b.txt");
  fertig("c.txt");
  app->answer_message(0, MessageAnswer::Dismissed);
  app->answer_message(0, MessageAnswer::Dismissed);  // the same notice once more
  EXPECT_EQ(app->drain_posts(), 1u);
  fertig("d.txt");
  EXPECT_EQ(app->drain_posts(), 0u);
  // b and c are on screen; d waits for them.
  ASSERT_EQ(app->messages().size(), 2u);
  EXPECT_EQ(meldung(1), "2 Dateien wurden im Ordner „Downloads“ gespeichert.");
}

// The user chose to cancel: no notice of its own, and not among the saved.
TEST_F(Downloadhinweise, EinAbgebrochenerDownloadZaehltNichtUndZeigtNichts) {
  fertig("abgebrochen.txt", DownloadOutcome::Cancelled);
  EXPECT_TRUE(app->messages().empty());

  fertig("a.txt");
  fertig("b.txt");
  fertig("c.txt", DownloadOutcome::Cancelled);
  fertig("d.txt");
  app->answer_message(0, MessageAnswer::Dismissed);
  EXPECT_EQ(app->drain_posts(), 1u);
  ASSERT_EQ(app->messages().size(), 2u);
  EXPECT_EQ(meldung(1), "2 Dateien wurden im Ordner „Downloads“ gespeichert.");
  EXPECT_EQ(app->messages()[1].kind, shell::MessageKind::Info);

  // Only cancelled ones waiting: nothing more to show.
  fertig("e.txt", DownloadOutcome::Cancelled);
  app->answer_message(1, MessageAnswer::Dismissed);
  EXPECT_EQ(app->drain_posts(), 0u);
  EXPECT_EQ(app->messages().size(), 2u);
}

TEST_F(Downloadhinweise, NachDemEndeDerSchleifeKommtNichtsMehr) {
  fertig("a.txt");
  fertig("b.txt");
  app->set_post_mode(fake_shell::PostMode::Refuse);
  app->answer_message(0, MessageAnswer::Dismissed);
  EXPECT_EQ(app->messages().size(), 1u);
}

}  // namespace
