// Runs zeltir-regeln as a child process with a given standard input.
#pragma once

#include <string>
#include <vector>

struct Lauf {
  int status = -1;  // exit status, or 128 + signal number
  std::string aus;
  std::string fehler;
};

Lauf starte(const std::vector<std::string>& argumente, const std::string& eingabe = "");
