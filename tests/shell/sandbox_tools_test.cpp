/*
 * Checks the search for the helper programs of the sandbox, using files made in a temporary folder
 * in place of installed tools. Success needs each listed path to be an executable file; otherwise
 * the error carries the path and the package of the first one that is not.
 */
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
    // The stream is a temporary, so the file is written and closed before its mode is changed.
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), mode);
    return path;
  }
  zeltir::test::TempFolder folder_;
};

TEST_F(SandboxTools, AllPresentIsSuccess) {
  // The tools hold pointers into these strings, which therefore have to outlive the array.
  const std::string a = file("bwrap", 0755);
  const std::string b = file("proxy", 0755);
  const std::array<SandboxTool, 2> tools{{{a.c_str(), "bubblewrap"}, {b.c_str(), "xdg-dbus-proxy"}}};
  EXPECT_TRUE(shell::check_sandbox_tools(tools));
}

TEST_F(SandboxTools, TheFirstMissingToolIsNamedWithItsPackage) {
  const std::string present = file("bwrap", 0755);
  const std::string not_executable = file("proxy", 0644);
  const std::string missing = (folder_.path() / "fehlt").string();
  // A folder normally has execute bits too, so a test of permission alone would accept it as a
  // program.
  const std::string folder = folder_.path().string();
  struct Case {
    std::array<SandboxTool, 2> tools;
    std::string program, package;
  };
  const Case cases[] = {
      {{{{missing.c_str(), "bubblewrap"}, {present.c_str(), "xdg-dbus-proxy"}}}, missing, "bubblewrap"},
      {{{{present.c_str(), "bubblewrap"}, {not_executable.c_str(), "xdg-dbus-proxy"}}}, not_executable, "xdg-dbus-proxy"},
      {{{{folder.c_str(), "bubblewrap"}, {present.c_str(), "xdg-dbus-proxy"}}}, folder, "bubblewrap"},
  };
  for (const Case& c : cases) {
    shell::Status status = shell::check_sandbox_tools(c.tools);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().kind, shell::ErrorKind::SandboxToolMissing);
    EXPECT_EQ(status.error().subject, c.program);
    EXPECT_EQ(status.error().package, c.package);
  }
}

}  // namespace
