/*
 * Runs a program as a child process and judges what a failed start left behind. The first function
 * gathers wait status, stdout and stderr in a Lauf; the second checks them with expectations that
 * don't stop the test, so it still returns a string when one fails.
 */
#include "app_start_failure.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

namespace app_test {

Lauf bis_zum_ende(const std::vector<std::string>& argv, gchar** umgebung) {
  std::vector<gchar*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<gchar*>(arg.c_str()));
  args.push_back(nullptr);
  gchar* ausgabe = nullptr;
  gchar* fehler = nullptr;
  Lauf lauf;
  GError* problem = nullptr;
  const bool gestartet = g_spawn_sync(
      nullptr, args.data(), umgebung, G_SPAWN_SEARCH_PATH,
      [](gpointer) {
        // The abort is expected: no core file for it.
        const rlimit keine{0, 0};
        setrlimit(RLIMIT_CORE, &keine);
      },
      nullptr, &ausgabe, &fehler, &lauf.status, &problem);
  // Freed before the result is looked at, so both return paths release it.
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

std::string startfehler(const Lauf& lauf) {
  EXPECT_TRUE(WIFSIGNALED(lauf.status) && WTERMSIG(lauf.status) == SIGABRT)
      << "status " << lauf.status << ", stderr: " << lauf.fehler;
  EXPECT_EQ(lauf.ausgabe, "");
  const std::string anfang = "ZELTIR HUB konnte nicht gestartet werden: ";
  EXPECT_EQ(lauf.fehler.substr(0, anfang.size()), anfang) << lauf.fehler;
  EXPECT_EQ(lauf.fehler.find('\n'), lauf.fehler.size() - 1) << "more than one line: " << lauf.fehler;
  // Shorter output would make substr throw. Otherwise the 42-byte prefix and the final newline are
  // cut: 48 bytes leave a reason of 5.
  if (lauf.fehler.size() <= anfang.size()) return "";
  return lauf.fehler.substr(anfang.size(), lauf.fehler.size() - anfang.size() - 1);
}

}  // namespace app_test
