#include "shell/user_folders.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/case_name.hpp"
#include "support/environment.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kIdentifier = "de.zeltir.Hub";

// One XDG variable pointed somewhere unusable, under a root where the others
// are fine folders.
struct FolderCase {
  const char* name;
  const char* variable;
  const char* value;      // relative to the root; a file "datei" stands there
  shell::UserFolder folder;
  shell::FolderFault fault;
};

class UnusableFolder : public testing::TestWithParam<FolderCase> {
 protected:
  void SetUp() override {
    for (const char* name : {"config", "data", "cache", "runtime"}) fs::create_directory(root_ / name);
    std::ofstream(root_ / "datei") << "a file of the user";
    env_.set("XDG_CONFIG_HOME", (root_ / "config").c_str());
    env_.set("XDG_DATA_HOME", (root_ / "data").c_str());
    env_.set("XDG_CACHE_HOME", (root_ / "cache").c_str());
    env_.set("XDG_RUNTIME_DIR", (root_ / "runtime").c_str());
  }

  zeltir::test::TempFolder temp_{"user-folders"};
  const fs::path& root_ = temp_.path();
  zeltir::test::Environment env_;
};

TEST_P(UnusableFolder, IsAnErrorNamingItAndWhy) {
  const FolderCase& c = GetParam();
  env_.set(c.variable, (root_ / c.value).c_str());
  const shell::Status status = shell::prepare_user_folders(kIdentifier);
  ASSERT_FALSE(status);
  const shell::Error& error = status.error();
  EXPECT_EQ(error.kind, shell::ErrorKind::FolderUnusable);
  EXPECT_TRUE(error.subject.starts_with((root_ / c.value).string())) << error.subject;
  EXPECT_EQ(error.folder, c.folder);
  EXPECT_EQ(error.fault, c.fault);
  // The user's file stays as it was.
  EXPECT_TRUE(fs::is_regular_file(root_ / "datei"));
}

using shell::FolderFault;
using shell::UserFolder;

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableFolder,
    testing::Values(
        FolderCase{"config_is_a_file", "XDG_CONFIG_HOME", "datei", UserFolder::Configuration, FolderFault::NotAFolder},
        FolderCase{"data_under_a_file", "XDG_DATA_HOME", "datei/data", UserFolder::Data, FolderFault::NotAFolder},
        FolderCase{"cache_is_a_file", "XDG_CACHE_HOME", "datei", UserFolder::Cache, FolderFault::NotAFolder},
        FolderCase{"runtime_is_a_file", "XDG_RUNTIME_DIR", "datei", UserFolder::Runtime, FolderFault::NotAFolder},
        FolderCase{"runtime_missing", "XDG_RUNTIME_DIR", "fehlt", UserFolder::Runtime, FolderFault::Missing}),
    zeltir::test::CaseName{});

TEST_F(UnusableFolder, UsableFoldersAreMadeWhereMissing) {
  env_.set("XDG_DATA_HOME", (root_ / "neu" / "data").c_str());
  ASSERT_TRUE(shell::prepare_user_folders(kIdentifier)) << shell::prepare_user_folders(kIdentifier).error().message;
  EXPECT_TRUE(fs::is_directory(root_ / "config" / kIdentifier));
  EXPECT_TRUE(fs::is_directory(root_ / "neu" / "data" / kIdentifier));
  EXPECT_TRUE(fs::is_directory(root_ / "cache" / kIdentifier));
}

}  // namespace
