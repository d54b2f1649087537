/*
 * Saves a file through replace_file in a temporary folder and looks at what is left there
 * afterwards. Each test writes its starting files directly, makes one call, and compares the
 * folder's sorted listing with the full list of expected names, so a stray or wrongly deleted file
 * fails the test either way.
 */
#include "shell/atomic_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path file() const { return temp_.path() / ".window-state.json"; }

  // The stream is a temporary, so the text is flushed and the file closed before the next
  // statement runs.
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  std::string file_text() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Sorted because directory iteration has no fixed order. Folders and links are listed too.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& f : fs::directory_iterator(temp_.path())) found.push_back(f.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  zeltir::test::TempFolder temp_{"atomic-file"};
};

TEST_F(AtomicFileTest, ReplaceWritesTheNewContentsAndLeavesNoTemporaryFile) {
  write(file(), "alt");
  ASSERT_TRUE(replace_file(file(), "neu"));
  EXPECT_EQ(file_text(), "neu");
  EXPECT_EQ(names(), std::vector<std::string>{".window-state.json"});
}

TEST_F(AtomicFileTest, ReplaceRemovesTemporaryFilesThatKilledSavesLeft) {
  // Ours: what a save killed before its rename leaves.
  write(temp_.path() / ".window-state.json.aB3xY9.tmp", "{}");
  write(temp_.path() / ".window-state.json.000000.tmp", "{");
  // Not ours: other names, and whatever is not a regular file.
  const std::vector<std::string> kept = {".window-state.json", ".window-state.json.aB3xY.tmp",
                                         ".window-state.json.aB3xY9.tmp.bak", ".window-state.json.aB-xY9.tmp",
                                         ".window-state.json.ordner.tmp", ".window-state.json.zeiger.tmp",
                                         "andere.json.aB3xY9.tmp"};
  // Each of these misses the pattern of six letters or digits before ".tmp" in one way: here there
  // are five.
  write(temp_.path() / ".window-state.json.aB3xY.tmp", "");
  write(temp_.path() / ".window-state.json.aB3xY9.tmp.bak", "");
  write(temp_.path() / ".window-state.json.aB-xY9.tmp", "");
  // "ordner" and "zeiger" below have six letters and fit by name; only their kind, folder and
  // link, keeps them.
  fs::create_directory(temp_.path() / ".window-state.json.ordner.tmp");
  write(temp_.path() / "andere.json.aB3xY9.tmp", "");
  fs::create_symlink(temp_.path() / "andere.json.aB3xY9.tmp", temp_.path() / ".window-state.json.zeiger.tmp");

  ASSERT_TRUE(replace_file(file(), "neu"));
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
}

TEST_F(AtomicFileTest, AFailedReplaceRemovesOnlyItsOwnTemporaryFile) {
  write(temp_.path() / ".window-state.json.aB3xY9.tmp", "{}");
  fs::create_directory(file());
  fs::create_directory(file() / "inhalt");  // rename cannot replace a folder that is not empty
  EXPECT_FALSE(replace_file(file(), "neu"));
  // The older leftover is still there, so a failed call does not clear the remains of earlier
  // saves.
  EXPECT_EQ(names(), (std::vector<std::string>{".window-state.json", ".window-state.json.aB3xY9.tmp"}));
}

}  // namespace
}  // namespace shell
