// Web content runs in the engine's sandbox: the web processes that show a
// window's pages live in namespaces of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/shell_application.hpp"
#include "support/test_portal.hpp"
#include "support/window_test.hpp"

namespace {

namespace fs = std::filesystem;
using window_test::app;

// The parent of every running process, read from /proc/PID/stat.
std::map<pid_t, pid_t> parents() {
  std::map<pid_t, pid_t> parent;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const auto after_name = line.rfind(')');
    if (after_name == std::string::npos) continue;
    char state = 0;
    pid_t ppid = 0;
    if (std::sscanf(line.c_str() + after_name + 1, " %c %d", &state, &ppid) == 2 && state != 'Z') {
      parent[std::stoi(name)] = ppid;
    }
  }
  return parent;
}

// The program's file name (the kernel's own name for it is cut short).
std::string program_name(pid_t pid) {
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
  std::string program;
  std::getline(cmdline, program, '\0');
  return fs::path(program).filename().string();
}

// The web processes among this process's descendants (the sandbox puts them
// below its own helper processes).
std::vector<pid_t> web_processes() {
  const auto parent = parents();
  std::vector<pid_t> found;
  for (const auto& [pid, ppid] : parent) {
    for (pid_t up = ppid; up > 1;) {
      if (up == ::getpid()) {
        if (program_name(pid) == "WebKitWebProcess") found.push_back(pid);
        break;
      }
      auto next = parent.find(up);
      if (next == parent.end()) break;
      up = next->second;
    }
  }
  return found;
}

std::string namespace_of(const std::string& process, const char* kind) {
  std::error_code error;
  return fs::read_symlink("/proc/" + process + "/ns/" + kind, error).string();
}

TEST(ShellSandbox, WebProcessesRunInNamespacesOfTheirOwn) {
  zeltir::test::TestPortal portal;
  portal.add_page("/", "<!doctype html><title>eins</title>");
  ASSERT_TRUE(app()->create_window(window_test::window_spec("sandbox", portal.url("/"))));
  WebKitWebView* view = window_test::web_view(app()->window("sandbox"));
  ASSERT_TRUE(window_test::spin_until([&] { return window_test::evaluate(view, "document.title") == "eins"; }));

  const std::vector<pid_t> web = web_processes();
  ASSERT_FALSE(web.empty());
  // No network of its own (the network process fetches for it), no view of
  // other processes, files or the host name.
  for (pid_t pid : web) {
    for (const char* kind : {"net", "pid", "mnt", "uts"}) {
      const std::string theirs = namespace_of(std::to_string(pid), kind);
      EXPECT_FALSE(theirs.empty()) << kind;
      EXPECT_NE(theirs, namespace_of("self", kind)) << "web process " << pid << ", " << kind;
    }
  }
  gtk_window_close(window_test::gtk_window(app()->window("sandbox")));
  window_test::spin_until([] { return app()->window("sandbox") == nullptr; });
}

}  // namespace
