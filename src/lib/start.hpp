// Start-up: assembling the application and handing the thread to its loop.
// To follow the program, start reading at run().
#pragma once

#include <memory>

#include "lib/fenster.hpp"
#include "lib/ladezustand.hpp"
#include "regeln/portal.hpp"
#include "shell/builder.hpp"
#include "shell/result.hpp"

namespace zeltir {

// Registers the facilities and hooks on `builder` and builds the application
// for `portal`; its set-up hook builds the portal window once the loop is
// running, with `zustand` as its load state and `zeiten` for its watches. A
// caller may bring a builder with hooks of its own (the window tests' running
// hook).
shell::Result<std::unique_ptr<shell::BuiltApplication>> anwendung_bauen(
    const regeln::Portal& portal, std::shared_ptr<Ladezustand> zustand = std::make_shared<Ladezustand>(),
    shell::ApplicationBuilder builder = {}, Fensterzeiten zeiten = {});

// The whole life of the process: builds the application for the built-in
// portal, hands the thread to its loop and returns the exit status once the
// application has ended. A start-up that fails ends the process with one
// report on stderr and abort.
int run();

}  // namespace zeltir
