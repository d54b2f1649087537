/*
 * Checks the preparation of the user's folders before the application uses them. The fixture
 * points all four XDG variables at good folders under a temporary root, and a test then redirects
 * one of them, so a failure can be traced to that variable alone. Bad locations must give a German
 * reason with the folder's kind and path; missing but possible ones must be created.
 */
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
  const char* folder;     // what the reason names
  const char* reason;     // how the reason ends
};

class UnusableFolder : public testing::TestWithParam<FolderCase> {
 protected:
  void SetUp() override {
    for (const char* name : {"config", "data", "cache", "runtime"}) fs::create_directory(root_ / name);
    // A plain file in a place where a folder is wanted; nothing can be created at its path or
    // below it.
    std::ofstream(root_ / "datei") << "a file of the user";
    env_.set("XDG_CONFIG_HOME", (root_ / "config").c_str());
    env_.set("XDG_DATA_HOME", (root_ / "data").c_str());
    env_.set("XDG_CACHE_HOME", (root_ / "cache").c_str());
    env_.set("XDG_RUNTIME_DIR", (root_ / "runtime").c_str());
  }

  zeltir::test::TempFolder temp_{"user-folders"};
  // Refers into `temp_`, so it has to be declared after it: members are initialised in the order
  // of declaration.
  const fs::path& root_ = temp_.path();
  zeltir::test::Environment env_;
};

TEST_P(UnusableFolder, IsAGermanReasonNamingIt) {
  const FolderCase& c = GetParam();
  env_.set(c.variable, (root_ / c.value).c_str());
  const shell::Status status = shell::prepare_user_folders(kIdentifier);
  ASSERT_FALSE(status);
  const std::string& reason = status.error().message;
  // The path in the message is the variable's own value, without the identifier appended. The
  // middle of the message is left unchecked.
  EXPECT_TRUE(reason.starts_with(std::string("der ") + c.folder + " „" + (root_ / c.value).string())) << reason;
  EXPECT_TRUE(reason.ends_with(c.reason)) << reason;
  // The user's file stays as it was.
  EXPECT_TRUE(fs::is_regular_file(root_ / "datei"));
}

constexpr const char* kAFile = "ist kein Ordner: an seiner Stelle oder darüber steht eine Datei";

// The runtime folder differs from the others: if it is missing, that is an error and it is not
// created.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableFolder,
    testing::Values(FolderCase{"config_ist_eine_datei", "XDG_CONFIG_HOME", "datei", "Konfigurationsordner", kAFile},
                    FolderCase{"data_unter_einer_datei", "XDG_DATA_HOME", "datei/data", "Datenordner", kAFile},
                    FolderCase{"cache_ist_eine_datei", "XDG_CACHE_HOME", "datei", "Cache-Ordner", kAFile},
                    FolderCase{"runtime_ist_eine_datei", "XDG_RUNTIME_DIR", "datei", "Laufzeitordner", kAFile},
                    FolderCase{"runtime_fehlt", "XDG_RUNTIME_DIR", "fehlt", "Laufzeitordner", "gibt es nicht"}),
    zeltir::test::CaseName{});

// A TEST_F on a parameterised fixture runs once, outside the table, and must not call GetParam.
TEST_F(UnusableFolder, UsableFoldersAreMadeWhereMissing) {
  // Neither "neu" nor "data" exists yet, so parent folders have to be created as well.
  env_.set("XDG_DATA_HOME", (root_ / "neu" / "data").c_str());
  // The second call runs only if the first one failed, to fetch the message for the output.
  ASSERT_TRUE(shell::prepare_user_folders(kIdentifier)) << shell::prepare_user_folders(kIdentifier).error().message;
  EXPECT_TRUE(fs::is_directory(root_ / "config" / kIdentifier));
  EXPECT_TRUE(fs::is_directory(root_ / "neu" / "data" / kIdentifier));
  EXPECT_TRUE(fs::is_directory(root_ / "cache" / kIdentifier));
}

}  // namespace
