/*
 * Runs the program under test with posix_spawn and collects what it wrote. The input is written to
 * a file first, the child gets files as its descriptors 0 to 2, and after waitpid the output files
 * are read back into a Lauf. Files instead of pipes mean that neither side can block on a full
 * pipe.
 */
#include "programm.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string lies(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

}  // namespace

// Standard input, output and error go through files in a fresh temporary
// folder: no shell, so arguments reach the program exactly as given.
Lauf starte(const std::vector<std::string>& argumente, const std::string& eingabe) {
  const zeltir::test::TempFolder temp("zeltir-regeln");
  const fs::path& ordner = temp.path();
  const auto ein = ordner / "ein", aus = ordner / "aus", fehler = ordner / "fehler";
  std::ofstream(ein, std::ios::binary) << eingabe;

  // The list must be complete before the pointers below are taken, since a growing vector would
  // move its strings. argv[0] is the program's path, and the null pointer ends the list.
  std::vector<std::string> texte{ZELTIR_REGELN_PROGRAMM};
  texte.insert(texte.end(), argumente.begin(), argumente.end());
  std::vector<char*> argv;
  for (auto& t : texte) argv.push_back(t.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 0, ein.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 1, aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&aktionen, 2, fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  Lauf lauf;
  pid_t kind = 0;
  // A failed start is recorded without leaving the function, so the actions are still destroyed
  // and status keeps its -1.
  if (posix_spawn(&kind, argv[0], &aktionen, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(kind, &status, 0);
    // A child killed by signal 11 gives 139.
    lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  } else {
    ADD_FAILURE() << "zeltir-regeln nicht startbar: " << argv[0];
  }
  posix_spawn_file_actions_destroy(&aktionen);
  lauf.aus = lies(aus);
  lauf.fehler = lies(fehler);
  return lauf;
}
