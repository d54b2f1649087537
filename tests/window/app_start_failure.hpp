// Starts of the product that must fail: the program run to its end as a child
// process, and the one report a failed start writes.
#pragma once

#include <glib.h>

#include <string>
#include <vector>

namespace app_test {

struct Lauf {
  int status = 0;
  std::string ausgabe;
  std::string fehler;
};

// Runs `argv` to its end in the environment `umgebung` (taken over), with no
// core file should it abort.
Lauf bis_zum_ende(const std::vector<std::string>& argv, gchar** umgebung);

// Checks that the run ended as a failed start does: aborted after one line
// "ZELTIR HUB konnte nicht gestartet werden: <reason>" on stderr and nothing
// on stdout. Gives the reason.
std::string startfehler(const Lauf& lauf);

}  // namespace app_test
