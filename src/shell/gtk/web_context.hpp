// The web engine's context shared by every window: web processes in the
// engine's sandbox, persistent website data, the asset scheme and
// spell-checking.
#pragma once

#include <webkit2/webkit2.h>

#include "shell/config.hpp"

namespace shell::gtk {

// Sets what the engine reads from the environment at its start, before GTK
// and its threads start: no GL in this process where pages are not
// composited on the GPU (machine_acceleration).
void prepare_web_engine();

// Takes what prepare_web_engine set out of the environment of a program
// started with `context`: it was this process's choice, not the user's.
void keep_engine_environment_to_ourselves(GAppLaunchContext* context);

// A new context (the caller owns the reference). Website data and cache live
// in the identifier's XDG data and cache folders, cookies in an SQLite file
// there, so a login survives a restart. Without a home folder the data is
// kept in memory only. Web processes run in the sandbox, and a certificate
// that is not trusted fails the load.
WebKitWebContext* make_web_context(const Config& config);

}  // namespace shell::gtk
