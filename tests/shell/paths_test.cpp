/*
 * Checks how the user's folders are derived from environment variables. The home folder comes from
 * HOME or else from the user database, and the downloads, config, data and cache folders are built
 * on it unless a more specific setting gives an absolute path. Each test sets the variables before
 * it asks for a folder, as the answer depends on their values at that moment.
 */
#include "shell/paths.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/environment.hpp"

namespace {

using zeltir::test::Environment;

// Reads the account's entry and not HOME, so it gives an expected value independent of the
// variable under test.
std::filesystem::path database_home() { return getpwuid(getuid())->pw_dir; }

TEST(PathService, HomeIsHomeWhenSet) {
  Environment env;
  env.set("HOME", "/srv/somebody");
  EXPECT_EQ(shell::home_folder(), std::filesystem::path("/srv/somebody"));
  EXPECT_EQ(shell::downloads_folder(nullptr), std::filesystem::path("/srv/somebody/Downloads"));
}

TEST(PathService, TheDesktopsDownloadFolderWinsWhenItIsAnAbsolutePath) {
  Environment env;
  env.set("HOME", "/srv/somebody");
  // Only this first value is absolute. An empty or relative one is ignored, not joined to the home
  // folder.
  EXPECT_EQ(shell::downloads_folder("/srv/somebody/Heruntergeladen"), std::filesystem::path("/srv/somebody/Heruntergeladen"));
  EXPECT_EQ(shell::downloads_folder(""), std::filesystem::path("/srv/somebody/Downloads"));
  EXPECT_EQ(shell::downloads_folder("Heruntergeladen"), std::filesystem::path("/srv/somebody/Downloads"));
}

TEST(PathService, UnsetOrEmptyHomeFallsBackToTheUserDatabase) {
  // The cast gives both list elements the same type; a bare nullptr beside "" would not compile
  // here.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    Environment env;
    env.set("HOME", value);
    EXPECT_EQ(shell::home_folder(), database_home());
    EXPECT_EQ(shell::downloads_folder(nullptr), database_home() / "Downloads");
  }
}

struct Folder {
  const char* variable;
  // A pointer to the function under test, so the same two tests serve all three folders.
  std::optional<std::filesystem::path> (*folder)(std::string_view);
  const char* under_home;
};

class XdgFolder : public testing::TestWithParam<Folder> {};

TEST_P(XdgFolder, AbsoluteVariableWins) {
  Environment env;
  env.set("HOME", "/home/u");
  env.set(GetParam().variable, "/var/x");
  EXPECT_EQ(GetParam().folder("de.zeltir.hub"), std::filesystem::path("/var/x/de.zeltir.hub"));
}

TEST_P(XdgFolder, UnsetEmptyOrRelativeVariableUsesTheHomeFolder) {
  // With "relative/dir" in XDG_CONFIG_HOME the result is still /home/u/.config/de.zeltir.hub.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    Environment env;
    env.set("HOME", "/home/u");
    env.set(GetParam().variable, value);
    EXPECT_EQ(GetParam().folder("de.zeltir.hub"),
              std::filesystem::path("/home/u") / GetParam().under_home / "de.zeltir.hub");
  }
}

// The variable's name becomes the test's name, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, XdgFolder,
                         testing::Values(Folder{"XDG_CONFIG_HOME", shell::config_folder, ".config"},
                                         Folder{"XDG_DATA_HOME", shell::data_folder, ".local/share"},
                                         Folder{"XDG_CACHE_HOME", shell::cache_folder, ".cache"}),
                         [](const testing::TestParamInfo<Folder>& p) { return std::string(p.param.variable); });

}  // namespace
