/*
 * Gathers facts from the device folder and the environment, then weighs them in a separate
 * function that depends on its argument alone. The machine-wide answer joins the two in a
 * function-local static, so later changes to the environment do not reach it.
 */
#include "shell/hardware_acceleration.hpp"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace shell {
namespace {

bool has_render_node(const std::filesystem::path& folder) {
  // With an error code, a missing or unreadable folder does not throw but counts as having no
  // render node.
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

// Read as Mesa reads its boolean options: set, and none of its words for no.
bool set_to_yes(const char* value) {
  if (!value || !*value) return false;
  std::string text(value);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text != "0" && text != "n" && text != "no" && text != "f" && text != "false";
}

}  // namespace

Acceleration decide_acceleration(const GraphicsFacts& facts) {
  if (facts.choice == "1") return Acceleration::On;
  if (facts.choice == "0") return Acceleration::Off;
  // A choice such as "yes" also ends up here.
  return facts.render_node && !facts.software_gl_forced ? Acceleration::On : Acceleration::Off;
}

GraphicsFacts machine_graphics_facts() {
  GraphicsFacts facts;
  facts.render_node = has_render_node("/dev/dri");
  facts.software_gl_forced = set_to_yes(std::getenv("LIBGL_ALWAYS_SOFTWARE"));
  if (const char* choice = std::getenv("ZELTIR_HARDWARE_ACCELERATION")) facts.choice = choice;
  return facts;
}

Acceleration machine_acceleration() {
  static const Acceleration decided = decide_acceleration(machine_graphics_facts());
  return decided;
}

}  // namespace shell
