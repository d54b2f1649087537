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

class DownloadHinweise : public ::testing::Test {
 protected:
  std::shared_ptr<fake_shell::FakeApplication> app = std::make_shared<fake_shell::FakeApplication>();
  std::shared_ptr<zeltir::DownloadHinweise> hinweise = std::make_shared<zeltir::DownloadHinweise>(app);

  void SetUp() override { app->set_post_mode(fake_shell::PostMode::Queue); }

  void fertig(const char* name, DownloadOutcome ausgang = DownloadOutcome::Saved) {
    hinweise->melden({ausgang, fs::path("/home/u/Downloads") / name});
  }
  std::string meldung(std::size_t i) { return app->messages().at(i).message; }
};

TEST_F(DownloadHinweise, EinSturmZeigtImmerNurEinenHinweisUndDannDieSumme) {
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

TEST_F(DownloadHinweise, EinHinweisZaehltNurEinmalAlsBeantwortet) {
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

TEST_F(DownloadHinweise, NachDemEndeDerSchleifeKommtNichtsMehr) {
  fertig("a.txt");
  fertig("b.txt");
  app->set_post_mode(fake_shell::PostMode::Refuse);
  app->answer_message(0, MessageAnswer::Dismissed);
  EXPECT_EQ(app->messages().size(), 1u);
}

}  // namespace
