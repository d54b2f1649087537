// The processes below a process, read from /proc: the engine's web and
// network processes and the sandbox's helpers are all started below the
// application.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace app_test {

struct Process {
  pid_t pid;
  std::string name;  // as /proc/PID/comm has it (at most 15 bytes)
};

// Every process below `root`, children and theirs, as they are now.
std::vector<Process> processes_below(pid_t root);

// The web processes below `root` ("WebKitWebProcess", cut to 15 bytes).
std::vector<pid_t> web_processes_below(pid_t root);

// Whether the process still runs (a zombie does not).
bool running(pid_t pid);

// Its resident memory in KiB; 0 when it cannot be read.
long resident_kib(pid_t pid);

// This process's threads that carry the process's own name: the watchdogs'
// threads do, and a few of the libraries'; most library threads name themselves.
std::size_t unnamed_threads();
// All of this process's threads.
std::size_t all_threads();

}  // namespace app_test
