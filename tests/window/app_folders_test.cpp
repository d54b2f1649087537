// The product with unusable user folders: a configuration, data, cache or
// runtime folder that is a file ends the start with a German reason before
// the engine starts (the engine's sandbox would end it with its own error
// and a crash), and so does a content filter that can be kept nowhere.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_start_failure.hpp"
#include "support/case_name.hpp"

namespace {

namespace fs = std::filesystem;

// Fresh folders for one run, under HOME (the wrapper's own), a file "datei" among them.
class Ordner : public testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (fs::path(g_get_home_dir()) / "ordner-XXXXXX").string();
    ASSERT_NE(g_mkdtemp(muster.data()), nullptr);
    root_ = muster;
    for (const char* name : {"config", "data", "cache", "runtime", "tmp"}) fs::create_directory(root_ / name);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    std::ofstream(root_ / "datei") << "a file of the user";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  gchar** umgebung() const {
    gchar** env = g_get_environ();
    const std::pair<const char*, const char*> folders[] = {{"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
                                                           {"XDG_CACHE_HOME", "cache"}, {"XDG_RUNTIME_DIR", "runtime"},
                                                           {"TMPDIR", "tmp"}};
    for (const auto& [variable, name] : folders) env = g_environ_setenv(env, variable, (root_ / name).c_str(), TRUE);
    return env;
  }

  fs::path root_;
};

struct Fall {
  const char* name;
  const char* variable;
  const char* wert;    // relative to the run's folders
  const char* ordner;  // as the reason names it
};

class UnbrauchbarerOrdner : public Ordner, public testing::WithParamInterface<Fall> {};

TEST_P(UnbrauchbarerOrdner, BeendetDenStartMitDeutschemGrund) {
  const Fall& fall = GetParam();
  gchar** env = g_environ_setenv(umgebung(), fall.variable, (root_ / fall.wert).c_str(), TRUE);
  const fs::path genannt = fall.variable == std::string("XDG_RUNTIME_DIR") ? root_ / fall.wert
                                                                           : root_ / fall.wert / ZELTIR_IDENTIFIER;
  EXPECT_EQ(app_test::startfehler(app_test::bis_zum_ende({ZELTIR_HUB_PROGRAM}, env)),
            std::string("der ") + fall.ordner + " „" + genannt.string() +
                "“ ist kein Ordner: an seiner Stelle oder darüber steht eine Datei");
  EXPECT_TRUE(fs::is_regular_file(root_ / "datei"));
}

INSTANTIATE_TEST_SUITE_P(Ordner, UnbrauchbarerOrdner,
                         testing::Values(Fall{"konfiguration_ist_eine_datei", "XDG_CONFIG_HOME", "datei", "Konfigurationsordner"},
                                         Fall{"daten_unter_einer_datei", "XDG_DATA_HOME", "datei/data", "Datenordner"},
                                         Fall{"cache_ist_eine_datei", "XDG_CACHE_HOME", "datei", "Cache-Ordner"},
                                         Fall{"laufzeit_ist_eine_datei", "XDG_RUNTIME_DIR", "datei", "Laufzeitordner"}),
                         zeltir::test::CaseName{});

// The cache, runtime and temporary folders are there, but nothing can be
// written into them: read-only in a mount namespace of the run's own.
TEST_F(Ordner, OhneOrtFuerDenInhaltsfilterEndetDerStartMitDeutschemGrund) {
  fs::create_directory(root_ / "cache" / ZELTIR_IDENTIFIER);
  const std::string nur_lesbar = "for d in \"$XDG_CACHE_HOME\" \"$XDG_RUNTIME_DIR\" \"$TMPDIR\"; do "
                                 "mount --bind \"$d\" \"$d\" && mount -o remount,bind,ro \"$d\" || exit 99; done; "
                                 "exec \"$0\"";
  const app_test::Lauf probe =
      app_test::bis_zum_ende({"unshare", "--mount", "--propagation", "private", "sh", "-c", nur_lesbar, "true"}, umgebung());
  if (!WIFEXITED(probe.status) || WEXITSTATUS(probe.status) != 0) {
    GTEST_SKIP() << "no mount namespace of our own here (needs root): " << probe.fehler;
  }
  const app_test::Lauf lauf = app_test::bis_zum_ende(
      {"unshare", "--mount", "--propagation", "private", "sh", "-c", nur_lesbar, ZELTIR_HUB_PROGRAM}, umgebung());
  EXPECT_EQ(app_test::startfehler(lauf),
            "der Inhaltsfilter des Fensters ließ sich weder im Cache-Ordner noch in einem Laufzeit- oder temporären "
            "Ordner ablegen");
}

}  // namespace
