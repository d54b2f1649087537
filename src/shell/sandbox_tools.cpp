/*
 * Checks a list of programs in order and turns the first unusable one into an error that carries
 * program and package both in its message and as separate fields.
 */
#include "shell/sandbox_tools.hpp"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

namespace shell {
namespace {

bool executable_file(const char* program) {
  std::error_code error;
  // A directory can pass the X_OK test too, hence the regular-file check. With the error_code
  // overload a missing path gives false instead of throwing.
  return std::filesystem::is_regular_file(program, error) && ::access(program, X_OK) == 0;
}

}  // namespace

std::span<const SandboxTool> sandbox_tools() {
  // Static, because the returned span only points at the array.
  static constexpr std::array<SandboxTool, 2> tools{{{"/usr/bin/bwrap", "bubblewrap"},
                                                  {"/usr/bin/xdg-dbus-proxy", "xdg-dbus-proxy"}}};
  return tools;
}

Status check_sandbox_tools(std::span<const SandboxTool> tools) {
  for (const SandboxTool& tool : tools) {
    if (!executable_file(tool.program)) {
      return Error{.message = std::string("the web content's sandbox is missing: ") + tool.program +
                              " is not installed (package " + tool.package + ")",
                   .kind = ErrorKind::SandboxToolMissing,
                   .subject = tool.program,
                   .package = tool.package};
    }
  }
  return Status::success();
}

}  // namespace shell
