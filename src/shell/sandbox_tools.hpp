// The programs the web engine's sandbox runs. The engine looks for them at
// fixed places and, without them, cannot confine its web processes; the
// shell refuses to start rather than show web content unconfined.
#pragma once

#include <span>

#include "shell/result.hpp"

namespace shell {

struct SandboxTool {
  const char* program;  // where the engine runs it from
  const char* package;  // the Debian package that installs it
};

// The engine's bubblewrap and its D-Bus proxy.
std::span<const SandboxTool> sandbox_tools();

// Success when every tool is an executable file, else a SandboxToolMissing
// error naming the first one missing and its package.
Status check_sandbox_tools(std::span<const SandboxTool> tools);

}  // namespace shell
