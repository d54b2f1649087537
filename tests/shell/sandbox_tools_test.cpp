#include "shell/sandbox_tools.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <string>

#include "support/temp_folder.hpp"

namespace {

using shell::SandboxTool;

class SandboxTools : public ::testing::Test {
 protected:
  std::string file(const std::string& name, mode_t mode) {
    const std::string path = (folder_.path() / name).string();
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), mode);
    return path;
  }
  zeltir::test::TempFolder folder_;
};

TEST_F(SandboxTools, AllPresentIsSuccess) {
  const std::string a = file("bwrap", 0755);
  const std::string b = file("proxy", 0755);
  const std::array<SandboxTool, 2> tools{{{a.c_str(), "bubblewrap"}, {b.c_str(), "xdg-dbus-proxy"}}};
  EXPECT_TRUE(shell::check_sandbox_tools(tools));
}

TEST_F(SandboxTools, TheFirstMissingToolIsNamedWithItsPackage) {
  const std::string present = file("bwrap", 0755);
  const std::string not_executable = file("proxy", 0644);
  const std::string missing = (folder_.path() / "fehlt").string();
  const std::string folder = folder_.path().string();
  const std::pair<std::array<SandboxTool, 2>, std::string> cases[] = {
      {{{{missing.c_str(), "bubblewrap"}, {present.c_str(), "xdg-dbus-proxy"}}},
       "die Sandbox für Webinhalte fehlt: " + missing + " ist nicht installiert (Paket bubblewrap)"},
      {{{{present.c_str(), "bubblewrap"}, {not_executable.c_str(), "xdg-dbus-proxy"}}},
       "die Sandbox für Webinhalte fehlt: " + not_executable + " ist nicht installiert (Paket xdg-dbus-proxy)"},
      {{{{folder.c_str(), "bubblewrap"}, {present.c_str(), "xdg-dbus-proxy"}}},
       "die Sandbox für Webinhalte fehlt: " + folder + " ist nicht installiert (Paket bubblewrap)"},
  };
  for (const auto& [tools, message] : cases) {
    shell::Status status = shell::check_sandbox_tools(tools);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, message);
  }
}

}  // namespace
