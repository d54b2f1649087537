/*
 * Answers questions about processes and threads from /proc, reading it afresh on each call and
 * keeping nothing between calls, so an answer may be outdated once the caller acts on it. The tree
 * walk and the check for a running process share one table built from the stat files, while memory
 * and thread names come from files of their own.
 */
#include "processes.hpp"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/process_memory.hpp"

namespace app_test {
namespace {

// Keeps the trailing newline, which does no harm as names read here are compared only with each
// other. A file that cannot be opened, such as that of a thread just ended, gives an empty string.
std::string first_line(const std::string& path) {
  std::string line;
  if (FILE* file = std::fopen(path.c_str(), "r")) {
    char text[64] = {};
    if (std::fgets(text, sizeof text, file)) line = text;
    std::fclose(file);
  }
  return line;
}

// The names of this process's threads.
std::vector<std::string> thread_names() {
  std::vector<std::string> names;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return names;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') names.push_back(first_line(std::string("/proc/self/task/") + entry->d_name + "/comm"));
  }
  closedir(tasks);
  return names;
}


// pid -> (parent, name, state) of every process now.
struct Entry {
  pid_t parent;
  std::string name;
  char state;
};

std::map<pid_t, Entry> all_processes() {
  std::map<pid_t, Entry> table;
  DIR* proc = opendir("/proc");
  if (!proc) return table;
  while (dirent* item = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(item->d_name));
    // atoi gives 0 for entries such as "self" or "meminfo", so only the numbered directories go
    // on.
    if (pid <= 0) continue;
    const std::string text = shell::proc_file_text("/proc/" + std::string(item->d_name) + "/stat");
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const auto open = text.find('(');
    // Searching from the end keeps a parenthesis inside the name: "42 (a) b) S 7" gives the name
    // "a) b", state S and parent 7.
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 1));
    Entry entry{0, text.substr(open + 1, close - open - 1), '?'};
    rest >> entry.state >> entry.parent;
    table.emplace(pid, entry);
  }
  closedir(proc);
  return table;
}

}  // namespace

// Walks a single snapshot, leaving out `root` itself; the order follows the stack, not the
// generations.
std::vector<Process> processes_below(pid_t root) {
  const auto table = all_processes();
  std::vector<Process> found;
  std::vector<pid_t> parents{root};
  while (!parents.empty()) {
    const pid_t parent = parents.back();
    parents.pop_back();
    for (const auto& [pid, entry] : table) {
      if (entry.parent != parent) continue;
      found.push_back({pid, entry.name});
      parents.push_back(pid);
    }
  }
  return found;
}

// Includes zombies, which keep their name until reaped; running() tells them apart.
std::vector<pid_t> web_processes_below(pid_t root) {
  std::vector<pid_t> found;
  for (const Process& process : processes_below(root)) {
    if (process.name == "WebKitWebProces") found.push_back(process.pid);
  }
  return found;
}

bool running(pid_t pid) {
  const auto table = all_processes();
  const auto found = table.find(pid);
  return found != table.end() && found->second.state != 'Z';
}

long resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // atol skips the padding and stops before the unit: "VmRSS:   2048 kB" gives 2048.
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// The main thread bears this name too and is counted.
std::size_t unnamed_threads() {
  const std::string own = first_line("/proc/self/comm");
  const auto names = thread_names();
  return static_cast<std::size_t>(std::count(names.begin(), names.end(), own));
}

std::size_t all_threads() { return thread_names().size(); }

}  // namespace app_test
