// Whether the web engine composites pages on the GPU. Without a usable GPU it
// would composite through software GL, which costs memory and processor time
// for nothing; so the machine decides, and an environment variable overrides
// a wrong guess.
#pragma once

#include <optional>
#include <string>

namespace shell {

enum class Acceleration { On, Off };

// What the decision looks at, gathered by machine_graphics_facts().
struct GraphicsFacts {
  bool render_node = false;          // a DRM render node (/dev/dri/renderD*) exists
  bool software_gl_forced = false;   // LIBGL_ALWAYS_SOFTWARE asks Mesa for its software renderer
  std::optional<std::string> choice;  // ZELTIR_HARDWARE_ACCELERATION, when set
};

// The choice "1" or "0" wins; any other choice is ignored. Otherwise on only
// with a render node and no software GL forced.
Acceleration decide_acceleration(const GraphicsFacts& facts);

// This machine's facts: /dev/dri and the environment.
GraphicsFacts machine_graphics_facts();

// The decision for this machine, made once on the first call: the engine
// takes it at its start and keeps it for the life of the process.
Acceleration machine_acceleration();

}  // namespace shell
