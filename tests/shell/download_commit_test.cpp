// The commit of a finished download on file systems that lack some moves,
// fail one, or where another program takes the name at a chosen step: every
// file that is not ours is kept, at the destination or in the private
// folder, and a start-up clean-up afterwards takes none of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/download_target.hpp"
#include "shell/file_moves.hpp"
#include "support/case_name.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using shell::DownloadOutcome;
using shell::DownloadTarget;

enum class Move { Exchange, NoReplace, Link, Rename };

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::optional<std::string> read(const fs::path& file) {
  if (!fs::is_regular_file(fs::symlink_status(file))) return std::nullopt;
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Another program puts a file with `text` at the destination, atomically,
// right before the `nth` call of `before`.
struct Intrusion {
  Move before;
  int nth;
  const char* text;
};

// The system's moves, less those the file system lacks (EINVAL, as
// renameat2 answers for them; EPERM for link, as FAT does), with one call
// failing and others writing in between as a case says.
class ScriptedMoves : public shell::FileMoves {
 public:
  ScriptedMoves(std::set<Move> lacking, std::optional<std::pair<Move, int>> failing, std::vector<Intrusion> intrusions,
                fs::path destination)
      : lacking_(std::move(lacking)), failing_(failing), intrusions_(std::move(intrusions)),
        destination_(std::move(destination)) {}

  int exchange(const fs::path& a, const fs::path& b) const override {
    return step(Move::Exchange, EINVAL, [&] { return FileMoves::exchange(a, b); });
  }
  int move_without_replacing(const fs::path& from, const fs::path& to) const override {
    return step(Move::NoReplace, EINVAL, [&] { return FileMoves::move_without_replacing(from, to); });
  }
  int link(const fs::path& from, const fs::path& to) const override {
    return step(Move::Link, EPERM, [&] { return FileMoves::link(from, to); });
  }
  int rename(const fs::path& from, const fs::path& to) const override {
    return step(Move::Rename, EINVAL, [&] { return FileMoves::rename(from, to); });
  }

 private:
  template <class Real>
  int step(Move move, int lacking_errno, Real real) const {
    const int nth = ++calls_[move];
    for (const Intrusion& intrusion : intrusions_) {
      if (intrusion.before == move && intrusion.nth == nth) {
        const fs::path beside = destination_.string() + ".neu";
        write(beside, intrusion.text);
        fs::rename(beside, destination_);
      }
    }
    if (lacking_.contains(move)) return lacking_errno;
    if (failing_ && failing_->first == move && failing_->second == nth) return EIO;
    return real();
  }

  std::set<Move> lacking_;
  std::optional<std::pair<Move, int>> failing_;
  std::vector<Intrusion> intrusions_;
  fs::path destination_;
  mutable std::map<Move, int> calls_;
};

const std::set<Move> kEverything{};
const std::set<Move> kNoExchange{Move::Exchange};
const std::set<Move> kOnlyLinks{Move::Exchange, Move::NoReplace};      // FUSE without its own rename
const std::set<Move> kOnlyRename{Move::Exchange, Move::NoReplace, Move::Link};  // nothing that never replaces

struct CommitCase {
  const char* name;
  std::set<Move> lacking;
  bool placeholder_replaced;  // by "theirs", before the commit
  std::optional<std::pair<Move, int>> failing;
  std::vector<Intrusion> intrusions;
  DownloadOutcome outcome;
  std::optional<std::string> at_destination;  // nothing: the name is free
  bool private_folder_kept;
};

class DownloadCommit : public testing::TestWithParam<CommitCase> {
 protected:
  // The texts of every regular file under the folder.
  std::multiset<std::string> texts() const {
    std::multiset<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder_)) {
      if (auto text = read(e.path())) found.insert(*text);
    }
    return found;
  }
  std::vector<fs::path> private_folders() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder_)) {
      if (e.path().filename().string().starts_with(".download-")) found.push_back(e.path());
    }
    return found;
  }

  zeltir::test::TempFolder temp_{"download-commit"};
  const fs::path& folder_ = temp_.path();
};

TEST_P(DownloadCommit, KeepsEveryFileThatIsNotOurs) {
  const CommitCase& c = GetParam();
  const fs::path destination = folder_ / "a.pdf";
  std::multiset<std::string> theirs;
  if (c.placeholder_replaced) theirs.insert("theirs");
  for (const Intrusion& intrusion : c.intrusions) theirs.insert(intrusion.text);
  {
    auto reservation = DownloadTarget::reserve(destination);
    DownloadTarget* target = std::get_if<DownloadTarget>(&reservation);
    ASSERT_TRUE(target);
    write(target->staging_file(), "downloaded");
    if (c.placeholder_replaced) {
      write(folder_ / "neu", "theirs");
      fs::rename(folder_ / "neu", destination);
    }
    const ScriptedMoves moves(c.lacking, c.failing, c.intrusions, destination);
    EXPECT_EQ(target->commit(moves), c.outcome);
  }
  EXPECT_EQ(read(destination), c.at_destination);
  for (const std::string& text : theirs) EXPECT_TRUE(texts().contains(text)) << text << " was lost";
  EXPECT_EQ(private_folders().size(), c.private_folder_kept ? 1u : 0u);
  const std::size_t entries = std::distance(fs::directory_iterator(folder_), fs::directory_iterator());
  EXPECT_EQ(entries, (c.at_destination ? 1u : 0u) + private_folders().size()) << "something else was left";

  DownloadTarget::remove_left_behind(folder_);
  for (const std::string& text : theirs) EXPECT_TRUE(texts().contains(text)) << text << " was cleaned up";
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, DownloadCommit,
    testing::Values(
        CommitCase{"tausch", kEverything, false, {}, {}, DownloadOutcome::Saved, "downloaded", false},
        CommitCase{"tausch_platzhalter_ersetzt", kEverything, true, {}, {}, DownloadOutcome::Failed, "theirs", false},
        CommitCase{"tausch_zuruecktausch_scheitert", kEverything, true, std::pair{Move::Exchange, 2}, {},
                   DownloadOutcome::Failed, "downloaded", true},
        CommitCase{"tausch_zwischen_den_taeuschen_ersetzt", kEverything, true, {}, {{Move::Exchange, 2, "newer"}},
                   DownloadOutcome::Failed, "theirs", true},
        CommitCase{"ohne_tausch", kNoExchange, false, {}, {}, DownloadOutcome::Saved, "downloaded", false},
        CommitCase{"nur_verweise", kOnlyLinks, false, {}, {}, DownloadOutcome::Saved, "downloaded", false},
        CommitCase{"nichts_nie_ersetzendes", kOnlyRename, false, {}, {}, DownloadOutcome::Failed, std::nullopt, false},
        CommitCase{"ohne_tausch_platzhalter_ersetzt", kNoExchange, true, {}, {}, DownloadOutcome::Failed, "theirs",
                   false},
        CommitCase{"nichts_nie_ersetzendes_platzhalter_ersetzt", kOnlyRename, true, {}, {}, DownloadOutcome::Failed,
                   "theirs", false},
        CommitCase{"ohne_tausch_beim_nehmen_ersetzt", kNoExchange, false, {}, {{Move::Rename, 1, "theirs"}},
                   DownloadOutcome::Failed, "theirs", false},
        CommitCase{"ohne_tausch_name_neu_vergeben", kNoExchange, false, {}, {{Move::NoReplace, 1, "newer"}},
                   DownloadOutcome::Failed, "newer", false},
        CommitCase{"nur_verweise_name_neu_vergeben", kOnlyLinks, false, {}, {{Move::Link, 1, "newer"}},
                   DownloadOutcome::Failed, "newer", false},
        CommitCase{"ohne_tausch_rueckgabe_verstellt", kNoExchange, false, {},
                   {{Move::Rename, 1, "theirs"}, {Move::NoReplace, 1, "newer"}}, DownloadOutcome::Failed, "newer",
                   true},
        CommitCase{"nichts_nie_ersetzendes_beim_nehmen_ersetzt", kOnlyRename, false, {}, {{Move::Rename, 1, "theirs"}},
                   DownloadOutcome::Failed, std::nullopt, true}),
    zeltir::test::CaseName{});

// A real file system without atomic swaps: a FUSE mirror of a temporary
// folder (bindfs), which has neither RENAME_EXCHANGE nor RENAME_NOREPLACE,
// only link. Mounting needs root, /dev/fuse and bindfs.
class MountedWithoutSwaps : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a FUSE file system needs root";
    if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse to mount a file system on";
    fs::create_directory(backing_);
    fs::create_directory(folder_);
    const std::string mount = "bindfs '" + backing_.string() + "' '" + folder_.string() + "' 2>/dev/null";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "bindfs could not mount (not installed?)";
    mounted_ = true;
    write(folder_ / "x", "x");
    write(folder_ / "y", "y");
    const int swapped = shell::system_file_moves().exchange(folder_ / "x", folder_ / "y");
    fs::remove(folder_ / "x");
    fs::remove(folder_ / "y");
    if (swapped == 0) GTEST_SKIP() << "this bindfs swaps atomically: no file system without swaps to test on";
  }
  void TearDown() override {
    if (mounted_) {
      EXPECT_EQ(std::system(("fusermount -u '" + folder_.string() + "'").c_str()), 0);
    }
  }

  zeltir::test::TempFolder temp_{"mounted-without-swaps"};
  const fs::path backing_ = temp_.path() / "backing";
  const fs::path folder_ = temp_.path() / "mounted";
  bool mounted_ = false;
};

TEST_F(MountedWithoutSwaps, CommitSavesAndLeavesNothingElse) {
  {
    auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
    DownloadTarget* target = std::get_if<DownloadTarget>(&reservation);
    ASSERT_TRUE(target);
    write(target->staging_file(), "downloaded");
    EXPECT_EQ(target->commit(), DownloadOutcome::Saved);
  }
  EXPECT_EQ(read(folder_ / "a.pdf"), "downloaded");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(MountedWithoutSwaps, CommitKeepsAFileThatTookTheDestination) {
  {
    auto reservation = DownloadTarget::reserve(folder_ / "a.pdf");
    DownloadTarget* target = std::get_if<DownloadTarget>(&reservation);
    ASSERT_TRUE(target);
    write(target->staging_file(), "downloaded");
    write(folder_ / "neu", "theirs");
    fs::rename(folder_ / "neu", folder_ / "a.pdf");
    EXPECT_EQ(target->commit(), DownloadOutcome::Failed);
  }
  EXPECT_EQ(read(folder_ / "a.pdf"), "theirs");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
