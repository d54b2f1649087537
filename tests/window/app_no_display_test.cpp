// The product without a display: the program itself, started with neither
// DISPLAY nor WAYLAND_DISPLAY, reports the failed start once on stderr and
// aborts, writing nothing else.
#include <gtest/gtest.h>

#include <glib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

namespace {

struct Lauf {
  int status = 0;
  std::string ausgabe;
  std::string fehler;
};

Lauf ohne_anzeige_starten() {
  gchar** umgebung = g_get_environ();
  umgebung = g_environ_unsetenv(umgebung, "DISPLAY");
  umgebung = g_environ_unsetenv(umgebung, "WAYLAND_DISPLAY");
  gchar* argv[] = {const_cast<gchar*>(ZELTIR_HUB_PROGRAM), nullptr};
  gchar* ausgabe = nullptr;
  gchar* fehler = nullptr;
  Lauf lauf;
  GError* problem = nullptr;
  const bool gestartet = g_spawn_sync(
      nullptr, argv, umgebung, G_SPAWN_DEFAULT,
      [](gpointer) {
        // The abort is expected: no core file for it.
        const rlimit keine{0, 0};
        setrlimit(RLIMIT_CORE, &keine);
      },
      nullptr, &ausgabe, &fehler, &lauf.status, &problem);
  g_strfreev(umgebung);
  if (!gestartet) {
    ADD_FAILURE() << problem->message;
    g_error_free(problem);
    return lauf;
  }
  lauf.ausgabe = ausgabe;
  lauf.fehler = fehler;
  g_free(ausgabe);
  g_free(fehler);
  return lauf;
}

TEST(OhneAnzeige, MeldetDenStartfehlerEinmalUndBrichtAb) {
  const Lauf lauf = ohne_anzeige_starten();
  ASSERT_TRUE(WIFSIGNALED(lauf.status)) << "status " << lauf.status << ", stderr: " << lauf.fehler;
  EXPECT_EQ(WTERMSIG(lauf.status), SIGABRT);
  const std::string anfang = "ZELTIR HUB konnte nicht gestartet werden: ";
  EXPECT_EQ(lauf.fehler.substr(0, anfang.size()), anfang) << lauf.fehler;
  EXPECT_GT(lauf.fehler.size(), anfang.size() + 1) << "no reason given";
  EXPECT_EQ(lauf.fehler.find('\n'), lauf.fehler.size() - 1) << "more than one line: " << lauf.fehler;
  EXPECT_EQ(lauf.ausgabe, "");
}

}  // namespace
