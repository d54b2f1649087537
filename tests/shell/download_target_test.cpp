#include "shell/download_target.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

class DownloadTargetTest : public testing::Test {
 protected:
  static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  static std::string read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }
  // Everything in the folder apart from `except`.
  std::vector<fs::path> others(const fs::path& except) const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder_)) {
      if (e.path() != except) found.push_back(e.path());
    }
    return found;
  }

  zeltir::test::TempFolder temp_{"download-target"};
  const fs::path& folder_ = temp_.path();
};

TEST_F(DownloadTargetTest, ReserveTakesTheDestinationAtOnce) {
  auto target = shell::DownloadTarget::reserve(folder_ / "a.pdf");
  ASSERT_TRUE(target) << target.error().message;
  EXPECT_TRUE(fs::exists(folder_ / "a.pdf"));
  EXPECT_EQ(fs::file_size(folder_ / "a.pdf"), 0u);
  EXPECT_EQ(target.value().staging_file().parent_path().parent_path(), folder_);
  EXPECT_FALSE(shell::DownloadTarget::reserve(folder_ / "a.pdf"));
}

TEST_F(DownloadTargetTest, ReserveFailsWhenTheFileExists) {
  write(folder_ / "a.pdf", "mine");
  EXPECT_FALSE(shell::DownloadTarget::reserve(folder_ / "a.pdf"));
  EXPECT_EQ(read(folder_ / "a.pdf"), "mine");
  EXPECT_TRUE(others(folder_ / "a.pdf").empty());
}

TEST_F(DownloadTargetTest, ReserveFailsInAMissingFolder) {
  EXPECT_FALSE(shell::DownloadTarget::reserve(folder_ / "gone" / "a.pdf"));
}

TEST_F(DownloadTargetTest, CommitPutsTheFileInPlaceAndLeavesNothingElse) {
  auto target = shell::DownloadTarget::reserve(folder_ / "a.pdf");
  ASSERT_TRUE(target);
  write(target.value().staging_file(), "downloaded");
  ASSERT_TRUE(target.value().commit());
  EXPECT_EQ(read(folder_ / "a.pdf"), "downloaded");
  EXPECT_TRUE(others(folder_ / "a.pdf").empty());
}

// Another program takes the name while the download runs: the placeholder is
// replaced, written to, or removed and the name taken again.
TEST_F(DownloadTargetTest, CommitNeverReplacesAFileThatTookTheDestination) {
  const std::vector<std::function<void(const fs::path&)>> intrusions{
      [](const fs::path& p) { fs::remove(p); write(p, "theirs"); },
      [](const fs::path& p) { write(p, "theirs"); },
      [](const fs::path& p) {
        write(p.string() + ".new", "theirs");
        fs::rename(p.string() + ".new", p);
      },
  };
  for (const auto& intrude : intrusions) {
    const fs::path destination = folder_ / "a.pdf";
    {
      auto target = shell::DownloadTarget::reserve(destination);
      ASSERT_TRUE(target);
      write(target.value().staging_file(), "downloaded");
      intrude(destination);
      EXPECT_FALSE(target.value().commit());
    }
    EXPECT_EQ(read(destination), "theirs");
    EXPECT_TRUE(others(destination).empty());
    fs::remove(destination);
  }
}

TEST_F(DownloadTargetTest, CommitAfterThePlaceholderVanishedStillSaves) {
  auto target = shell::DownloadTarget::reserve(folder_ / "a.pdf");
  ASSERT_TRUE(target);
  write(target.value().staging_file(), "downloaded");
  fs::remove(folder_ / "a.pdf");
  EXPECT_TRUE(target.value().commit());
  EXPECT_EQ(read(folder_ / "a.pdf"), "downloaded");
}

TEST_F(DownloadTargetTest, CommitWithoutAWrittenFileFailsAndCleansUp) {
  {
    auto target = shell::DownloadTarget::reserve(folder_ / "a.pdf");
    ASSERT_TRUE(target);
    EXPECT_FALSE(target.value().commit());
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(DownloadTargetTest, AbandonAndDestructionRemovePlaceholderAndStaging) {
  {
    auto target = shell::DownloadTarget::reserve(folder_ / "a.pdf");
    ASSERT_TRUE(target);
    write(target.value().staging_file(), "part");
    target.value().abandon();
    EXPECT_TRUE(fs::is_empty(folder_));
  }
  {
    auto target = shell::DownloadTarget::reserve(folder_ / "b.pdf");
    ASSERT_TRUE(target);
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(DownloadTargetTest, AbandonKeepsAFileThatReplacedThePlaceholder) {
  auto target = shell::DownloadTarget::reserve(folder_ / "a.pdf");
  ASSERT_TRUE(target);
  write(folder_ / "a.pdf", "theirs");
  target.value().abandon();
  EXPECT_EQ(read(folder_ / "a.pdf"), "theirs");
}

}  // namespace
