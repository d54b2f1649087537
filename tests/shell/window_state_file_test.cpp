/*
 * Puts different things at one path inside a temporary folder and checks what read_whole_file
 * returns for it. The tests expect the text when the path leads, directly or through a link, to a
 * regular file within the size limit, and nullopt otherwise. The parameterized cases reuse the
 * folder and the path helper of the plain tests.
 */
#include "shell/window_state_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "support/temp_folder.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;

class WindowStateFileTest : public ::testing::Test {
 protected:
  fs::path file() const { return temp_.path() / ".window-state.json"; }

  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the next read; binary mode keeps the file size equal to text.size().
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  zeltir::test::TempFolder temp_{"window-state-file"};
};

TEST_F(WindowStateFileTest, ReadsARegularFileAndASymbolicLinkToOne) {
  write(temp_.path() / "echt.json", "{}");
  fs::create_symlink(temp_.path() / "echt.json", file());
  EXPECT_EQ(read_whole_file(file()), std::optional<std::string>("{}"));
}

TEST_F(WindowStateFileTest, ReadsUpToTheLimitAndNothingBeyond) {
  write(file(), std::string(16, ' '));
  EXPECT_EQ(read_whole_file(file(), 16), std::optional<std::string>(std::string(16, ' ')));
  // The limit is inclusive, and one byte too many gives nothing, not the first 15 bytes.
  EXPECT_EQ(read_whole_file(file(), 15), std::nullopt);
}

TEST_F(WindowStateFileTest, AFileOverOneMebibyteIsUnusable) {
  write(file(), std::string(kStateFileLimit + 1, ' '));
  EXPECT_EQ(read_whole_file(file()), std::nullopt);
  fs::resize_file(file(), kStateFileLimit);
  EXPECT_EQ(read_whole_file(file())->size(), kStateFileLimit);
}

// What can stand in the file's place, other than a file.
struct NotAFile {
  // Becomes part of the test's name, so it holds just letters, digits and underscores.
  const char* name;
  std::function<void(const fs::path&)> make;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class WindowStateNotAFile : public WindowStateFileTest, public ::testing::WithParamInterface<NotAFile> {};

// A FIFO without a writer would block a plain open for good, /dev/zero never
// ends: each returns at once with nothing.
TEST_P(WindowStateNotAFile, IsUnusable) {
  GetParam().make(file());
  EXPECT_EQ(read_whole_file(file()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Places, WindowStateNotAFile,
    ::testing::Values(NotAFile{"missing", [](const fs::path&) {}},
                      NotAFile{"folder", [](const fs::path& p) { fs::create_directory(p); }},
                      NotAFile{"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
                      NotAFile{"link_to_dev_zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
                      NotAFile{"link_to_a_folder", [](const fs::path& p) { fs::create_symlink("/", p); }},
                      NotAFile{"dangling_link", [](const fs::path& p) { fs::create_symlink(p.string() + ".weg", p); }}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace shell
