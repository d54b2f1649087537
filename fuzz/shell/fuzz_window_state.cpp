// The window-state reader, for every input: it returns (no crash, no hang),
// and whatever it accepts is written back in a form it reads as the same
// memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pruefung.hpp"
#include "shell/window_state_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto memory = shell::parse_window_state(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  if (!memory) return 0;
  muss_gelten(shell::parse_window_state(shell::format_window_state(*memory)) == memory,
              "was gelesen wird, liest sich geschrieben gleich");
  return 0;
}
