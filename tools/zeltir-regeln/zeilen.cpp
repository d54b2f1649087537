/*
 * Decodes each line as JSON and passes the string to the callback, stopping at the first line that
 * is something else.
 */
#include "zeilen.hpp"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

namespace zeltir_regeln {

int jede_zeile(std::istream& ein, std::ostream& aus, std::ostream& fehler,
               const std::function<std::string(std::string_view)>& antwort) {
  std::string zeile;
  for (unsigned long nummer = 1; std::getline(ein, zeile); ++nummer) {
    // Without exceptions a syntax error yields a discarded value, so is_string() rejects it just
    // like 42 or an empty line.
    const auto wert = nlohmann::json::parse(zeile, nullptr, /*allow_exceptions=*/false);
    if (!wert.is_string()) {
      aus.flush();
      fehler << "zeltir-regeln: Zeile " << nummer << " ist kein JSON-Zeichenkettenliteral\n";
      return 1;
    }
    aus << antwort(wert.get_ref<const std::string&>()) << '\n' << std::flush;
  }
  return 0;
}

}  // namespace zeltir_regeln
