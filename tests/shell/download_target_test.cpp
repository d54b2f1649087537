#include "shell/download_target.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using shell::DownloadOutcome;
using shell::DownloadTarget;

shell::DownloadTarget* taken(shell::Reservation& reservation) { return std::get_if<DownloadTarget>(&reservation); }

DownloadOutcome refusal(const shell::Reservation& reservation) {
  const auto* why = std::get_if<DownloadOutcome>(&reservation);
  return why ? *why : DownloadOutcome::Saved;
}

class DownloadTargetTest : public testing::Test {
 protected:
  static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  static std::string read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }
  // Every name in the folder, hidden ones included, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder_)) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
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
  auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
  DownloadTarget* target = taken(reservation);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->destination(), folder_ / "a.pdf");
  EXPECT_TRUE(fs::exists(folder_ / "a.pdf"));
  EXPECT_EQ(fs::file_size(folder_ / "a.pdf"), 0u);
  EXPECT_EQ(target->staging_file().parent_path().parent_path(), folder_);
}

TEST_F(DownloadTargetTest, SomethingInTheWayGivesTheNextFreeCandidate) {
  write(folder_ / "a.pdf", "mine");
  write(folder_ / "a (1).pdf", "mine too");
  fs::create_symlink(folder_ / "nirgends", folder_ / "a (2).pdf");  // dangling: free for a mere check
  auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
  ASSERT_TRUE(taken(reservation));
  EXPECT_EQ(taken(reservation)->destination(), folder_ / "a (3).pdf");
  EXPECT_EQ(read(folder_ / "a.pdf"), "mine");
  EXPECT_EQ(read(folder_ / "a (1).pdf"), "mine too");
  EXPECT_EQ(fs::read_symlink(folder_ / "a (2).pdf"), folder_ / "nirgends");
  EXPECT_FALSE(fs::exists(folder_ / "nirgends"));
}

TEST_F(DownloadTargetTest, AMissingFolderIsCreatedWithItsParents) {
  auto reservation = DownloadTarget::reserve(folder_ / "neu" / "Downloads" / "a.pdf");
  ASSERT_TRUE(taken(reservation));
  EXPECT_TRUE(fs::is_directory(folder_ / "neu" / "Downloads"));
  EXPECT_TRUE(fs::exists(folder_ / "neu" / "Downloads" / "a.pdf"));
}

TEST_F(DownloadTargetTest, AFolderThatCannotBeMadeIsNotWritable) {
  write(folder_ / "datei", "a file where a folder should be");
  auto reservation = DownloadTarget::reserve(folder_ / "datei" / "Downloads" / "a.pdf");
  EXPECT_EQ(refusal(reservation), DownloadOutcome::FolderNotWritable);
  EXPECT_EQ(read(folder_ / "datei"), "a file where a folder should be");
}

TEST_F(DownloadTargetTest, ANameLongerThanTheFolderAllowsIsShortenedKeepingItsEnd) {
  const long limit = pathconf(folder_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 20);
  std::string stem;
  while (stem.size() + 4 <= static_cast<std::size_t>(limit)) stem += "日";  // 3 bytes each
  auto reservation = DownloadTarget::reserve(folder_ / (stem + " (4).pdf"));
  ASSERT_TRUE(taken(reservation));
  const std::string name = taken(reservation)->destination().filename().string();
  EXPECT_LE(name.size(), static_cast<std::size_t>(limit));
  EXPECT_TRUE(name.ends_with("日 (4).pdf")) << name;
  EXPECT_TRUE(fs::exists(taken(reservation)->destination()));
}

TEST_F(DownloadTargetTest, CommitPutsTheFileInPlaceAndLeavesNothingElse) {
  auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
  ASSERT_TRUE(taken(reservation));
  write(taken(reservation)->staging_file(), "downloaded");
  ASSERT_EQ(taken(reservation)->commit(), DownloadOutcome::Saved);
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
      auto reservation = DownloadTarget::reserve(destination);
      ASSERT_TRUE(taken(reservation));
      write(taken(reservation)->staging_file(), "downloaded");
      intrude(destination);
      EXPECT_NE(taken(reservation)->commit(), DownloadOutcome::Saved);
    }
    EXPECT_EQ(read(destination), "theirs");
    EXPECT_TRUE(others(destination).empty());
    fs::remove(destination);
  }
}

TEST_F(DownloadTargetTest, CommitAfterThePlaceholderVanishedStillSaves) {
  auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
  ASSERT_TRUE(taken(reservation));
  write(taken(reservation)->staging_file(), "downloaded");
  fs::remove(folder_ / "a.pdf");
  EXPECT_EQ(taken(reservation)->commit(), DownloadOutcome::Saved);
  EXPECT_EQ(read(folder_ / "a.pdf"), "downloaded");
}

TEST_F(DownloadTargetTest, CommitWithoutAWrittenFileFailsAndCleansUp) {
  {
    auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
    ASSERT_TRUE(taken(reservation));
    EXPECT_EQ(taken(reservation)->commit(), DownloadOutcome::Failed);
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(DownloadTargetTest, AbandonAndDestructionRemovePlaceholderAndStaging) {
  {
    auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
    ASSERT_TRUE(taken(reservation));
    write(taken(reservation)->staging_file(), "part");
    taken(reservation)->abandon();
    EXPECT_TRUE(fs::is_empty(folder_));
  }
  {
    auto reservation = DownloadTarget::reserve(folder_ / "b.pdf");
    ASSERT_TRUE(taken(reservation));
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(DownloadTargetTest, AbandonKeepsAFileThatReplacedThePlaceholder) {
  auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
  ASSERT_TRUE(taken(reservation));
  write(folder_ / "a.pdf", "theirs");
  taken(reservation)->abandon();
  EXPECT_EQ(read(folder_ / "a.pdf"), "theirs");
}

// What a killed run leaves: its placeholder and private folder, the lock gone
// with the process. A child process reserves and ends without clean-up.
TEST_F(DownloadTargetTest, WhatAKilledRunLeftIsRemovedAndNothingElse) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
    if (DownloadTarget* target = taken(reservation)) write(target->staging_file(), "part");
    _exit(0);  // no destructors: as a kill would end it
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(names().size(), 2u);  // the placeholder and the private folder

  // Beside it: a running download of this process, and files of the user.
  auto running = DownloadTarget::reserve(folder_ / "b.pdf");
  ASSERT_TRUE(taken(running));
  fs::create_directory(folder_ / ".download-fremd");
  write(folder_ / ".download-fremd" / "owner", "0 0 c.pdf\n");
  write(folder_ / ".download-fremd" / "notiz.txt", "not a download's");
  write(folder_ / "c.pdf", "");
  write(folder_ / ".download-notiz", "a file of the user");

  DownloadTarget::remove_left_behind(folder_);
  const auto left = names();
  EXPECT_EQ(std::count(left.begin(), left.end(), "a.pdf"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "b.pdf"), 1);
  EXPECT_EQ(std::count(left.begin(), left.end(), "c.pdf"), 1);
  EXPECT_EQ(std::count(left.begin(), left.end(), ".download-notiz"), 1);
  EXPECT_TRUE(fs::exists(taken(running)->staging_file().parent_path()));
  // A folder with anything a download does not write is not ours.
  EXPECT_TRUE(fs::exists(folder_ / ".download-fremd" / "owner"));
  EXPECT_EQ(left.size(), 5u) << testing::PrintToString(left);
}

// The start-up clean-up, case by case: it removes a private folder only when
// it is provably ours and left behind, and leaves anything else whole.
struct CleanUpCase {
  const char* name;
  // Puts the case into the download folder; `ours` is a private folder a
  // killed run left there (with its placeholder "a.pdf").
  std::function<void(const fs::path& folder, const fs::path& ours)> arrange;
  bool removed;  // whether `ours` and its placeholder go
};

// What stands under `root`: each path with its kind, and a regular file's
// text. Nothing is opened but regular files.
std::string tree(const fs::path& root) {
  std::vector<std::string> lines;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    lstat(e.path().c_str(), &st);
    std::string line = fs::relative(e.path(), root).string() + " " + std::to_string(st.st_mode & S_IFMT);
    if (S_ISREG(st.st_mode)) {
      std::ostringstream text;
      text << std::ifstream(e.path()).rdbuf();
      line += " " + text.str();
    }
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

void put(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// The owner file a download writes, read back.
std::string owner_text(const fs::path& ours) {
  std::ostringstream text;
  text << std::ifstream(ours / "owner").rdbuf();
  return text.str();
}

// In place of ours, a folder of the user's that looks like one: an owner
// file with `owner` in it, and a file "file" with the user's data.
std::function<void(const fs::path&, const fs::path&)> look_alike(std::string owner) {
  return [owner](const fs::path& folder, const fs::path& ours) {
    fs::remove_all(ours);
    fs::create_directory(folder / ".download-notizen");
    put(folder / ".download-notizen" / "owner", owner);
    put(folder / ".download-notizen" / "file", "the user's data");
  };
}

// In our own folder, a FIFO where the download's file `name` stood: opening
// it for reading would wait for a writer.
std::function<void(const fs::path&, const fs::path&)> fifo_in_place_of(std::string name) {
  return [name](const fs::path&, const fs::path& ours) {
    fs::remove(ours / name);
    mkfifo((ours / name).c_str(), 0600);
  };
}

class StartCleanUp : public testing::TestWithParam<CleanUpCase> {
 protected:
  // A child reserves "a.pdf", writes part of it, and ends without clean-up.
  fs::path left_behind() {
    const pid_t child = fork();
    if (child == 0) {
      auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
      if (DownloadTarget* target = taken(reservation)) put(target->staging_file(), "part");
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    for (const auto& e : fs::directory_iterator(folder_)) {
      if (e.path().filename().string().starts_with(".download-")) return e.path();
    }
    return {};
  }

  zeltir::test::TempFolder temp_{"start-clean-up"};
  const fs::path& folder_ = temp_.path();
};

TEST_P(StartCleanUp, RemovesOnlyWhatIsProvablyOurs) {
  const fs::path ours = left_behind();
  ASSERT_FALSE(ours.empty());
  GetParam().arrange(folder_, ours);
  const std::string before = tree(folder_);

  // In a child with an alarm: a clean-up that blocks fails the case instead
  // of holding up the suite.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(5);
    DownloadTarget::remove_left_behind(folder_);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the clean-up blocked";

  if (GetParam().removed) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(ours)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "a.pdf")));
  } else {
    EXPECT_EQ(tree(folder_), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, StartCleanUp,
    testing::Values(
        CleanUpCase{"unser_rest_mit_marke", [](const fs::path&, const fs::path&) {}, true},
        CleanUpCase{"unser_rest_ohne_marke",
                    [](const fs::path&, const fs::path& ours) {
                      const std::string text = owner_text(ours);
                      put(ours / "owner", text.substr(text.find(' ') + 1));
                    },
                    false},
        CleanUpCase{"unser_rest_mit_fremder_datei",
                    [](const fs::path&, const fs::path& ours) { put(ours / "notiz.txt", "the user's"); }, false},
        CleanUpCase{"unser_rest_kopiert",
                    [](const fs::path& folder, const fs::path& ours) {
                      fs::copy(ours, folder / ".download-kopie");
                      fs::remove_all(ours);
                      fs::rename(folder / ".download-kopie", ours);
                    },
                    false},
        CleanUpCase{"nutzerordner_mit_owner_und_file", look_alike("any text"), false},
        CleanUpCase{"nutzerordner_mit_alter_owner_form", look_alike("0 0 a.pdf\n"), false},
        CleanUpCase{"owner_als_fifo", fifo_in_place_of("owner"), false},
        CleanUpCase{"owner_als_verweis",
                    [](const fs::path& folder, const fs::path& ours) {
                      fs::rename(ours / "owner", folder / "echter-owner");
                      fs::create_symlink(folder / "echter-owner", ours / "owner");
                    },
                    false},
        CleanUpCase{"file_als_verweis",
                    [](const fs::path& folder, const fs::path& ours) {
                      put(folder / "brief.txt", "the user's data");
                      fs::remove(ours / "file");
                      fs::create_symlink(folder / "brief.txt", ours / "file");
                    },
                    false},
        CleanUpCase{"file_als_fifo", fifo_in_place_of("file"), false},
        CleanUpCase{"ordner_als_verweis",
                    [](const fs::path& folder, const fs::path& ours) {
                      fs::rename(ours, folder / "echt");
                      fs::create_symlink(folder / "echt", ours);
                    },
                    false}),
    zeltir::test::CaseName{});

}  // namespace
