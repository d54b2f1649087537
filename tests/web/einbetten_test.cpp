// The embedding build step run on copies of web/: its digests follow every
// byte of the scripts, and files it cannot embed stop the build.
#include <gtest/gtest.h>

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the embedding program as a child process on a temporary copy of the web files and examines
// the source it generates or the error it prints. SetUp makes the copy, a test changes it with
// anhaengen, and einbetten then starts the program and keeps its error output in fehlerausgabe_
// for the assertions. The names listed here are both the files copied and the default arguments of
// a run.
const char* const dateien[] = {"index.html", "offline.html", "offline.js", "seite.css", "start.js"};

class Einbetten : public ::testing::Test {
 protected:
  void SetUp() override {
    gchar* pfad = g_dir_make_tmp("seiten-XXXXXX", nullptr);
    ASSERT_NE(pfad, nullptr);
    ordner_ = pfad;
    // ordner_ holds its own copy by now, so GLib's string can go.
    g_free(pfad);
    for (const auto* name : dateien) fs::copy_file(fs::path(ZELTIR_WEB_DIR) / name, ordner_ / name);
  }
  void TearDown() override { fs::remove_all(ordner_); }

  // Opening for append creates a missing file, which the test with bild.png relies on.
  void anhaengen(const char* name, std::string_view text) {
    std::ofstream(ordner_ / name, std::ios::binary | std::ios::app) << text;
  }

  // Runs the step on the files of the copy; the generated source, or nothing when it fails.
  std::optional<std::string> einbetten(std::vector<std::string> namen = {std::begin(dateien), std::end(dateien)}) {
    const auto ziel = (ordner_ / "seiten.cpp").string();
    std::vector<std::string> argumente = {SEITEN_EINBETTEN, ziel};
    for (const auto& name : namen) argumente.push_back((ordner_ / name).string());
    std::vector<char*> argv;
    // argv points into the strings of argumente, so that vector must be complete before this loop
    // and stay unchanged until the child has ended.
    for (auto& argument : argumente) argv.push_back(argument.data());
    argv.push_back(nullptr);
    gint status = 0;
    gchar* fehler_text = nullptr;
    const bool gestartet = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr,
                                        &fehler_text, &status, nullptr);
    fehlerausgabe_ = fehler_text ? fehler_text : "";
    g_free(fehler_text);
    EXPECT_TRUE(gestartet);
    // A non-zero exit or death by a signal counts as failure, and the output file is then not
    // read.
    if (!g_spawn_check_wait_status(status, nullptr)) return std::nullopt;
    std::ifstream ein(ziel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
  }

  fs::path ordner_;
  std::string fehlerausgabe_;
};

// The digests in the generated source, in the order they appear there.
std::vector<std::string> digests(const std::string& quelle) {
  std::vector<std::string> gefunden;
  for (auto stelle = quelle.find("\"'sha256-"); stelle != std::string::npos;
       stelle = quelle.find("\"'sha256-", stelle + 1)) {
    // Skips the opening double quote and takes 53 characters: 8 for the quote and prefix 'sha256-,
    // 44 of Base64 for the 32 bytes, 1 for the closing quote.
    gefunden.push_back(quelle.substr(stelle + 1, 53));
  }
  return gefunden;
}

TEST_F(Einbetten, EinGeaendertesByteAendertNurDenDigestSeinesSkripts) {
  const auto vorher = einbetten();
  ASSERT_TRUE(vorher);
  // A trailing space leaves the script's meaning alone but changes its bytes.
  anhaengen("start.js", " ");
  const auto nachher = einbetten();
  ASSERT_TRUE(nachher);

  const auto alt = digests(*vorher);
  const auto neu = digests(*nachher);
  ASSERT_EQ(alt.size(), 2u);
  ASSERT_EQ(neu.size(), 2u);
  EXPECT_EQ(neu[0], alt[0]);  // /offline.js
  EXPECT_NE(neu[1], alt[1]);  // /start.js
}

TEST_F(Einbetten, ReihenfolgeDerArgumenteAendertNichts) {
  const auto geordnet = einbetten();
  // The default list reversed; equal output shows that the step puts the files in an order of its
  // own.
  const auto verdreht = einbetten({"start.js", "seite.css", "offline.js", "offline.html", "index.html"});
  ASSERT_TRUE(geordnet);
  ASSERT_TRUE(verdreht);
  EXPECT_EQ(*geordnet, *verdreht);
}

TEST_F(Einbetten, UnbekannterPlatzhalterBrichtAb) {
  anhaengen("offline.js", "// @ZELTIR_UNBEKANNT@\n");
  EXPECT_FALSE(einbetten());
  EXPECT_NE(fehlerausgabe_.find("offline.js: unknown placeholder"), std::string::npos) << fehlerausgabe_;
}

TEST_F(Einbetten, DateiOhneInhaltstypBrichtAb) {
  // Creates the file, so that the run fails for its type and not for its absence.
  anhaengen("bild.png", "PNG");
  EXPECT_FALSE(einbetten({"index.html", "bild.png"}));
  EXPECT_NE(fehlerausgabe_.find("bild.png: no content type"), std::string::npos) << fehlerausgabe_;
}

TEST_F(Einbetten, FehlendeDateiBrichtAb) {
  EXPECT_FALSE(einbetten({"index.html", "fehlt.js"}));
  EXPECT_NE(fehlerausgabe_.find("fehlt.js: cannot be read"), std::string::npos) << fehlerausgabe_;
}

}  // namespace
