// zeltir-regeln: the portal rules on the command line, for support, scripts
// and differential tests. Start with lies_aufruf (aufruf.hpp) for the calls.
#include <iostream>
#include <string_view>
#include <vector>

#include "aufruf.hpp"
#include "befehle.hpp"
#include "zeilen.hpp"

namespace zr = zeltir_regeln;

int main(int argc, char** argv) {
  // Must come before any input or output, since its effect afterwards is implementation-defined.
  std::ios::sync_with_stdio(false);
  // The views point into argv, which outlives them.
  const std::vector<std::string_view> argumente(argv + 1, argv + argc);
  const auto aufruf = zr::lies_aufruf(argumente);
  // A rejected call gets the usage text on the error output with status 2, while --help prints the
  // same text on standard output with status 0.
  if (!aufruf) {
    std::cerr << zr::kGebrauch;
    return 2;
  }

  const auto& portal = aufruf->portal;
  // Generic so that plain functions and capturing lambdas both fit; its result becomes the exit
  // status.
  const auto jede_zeile = [](const auto& antwort) { return zr::jede_zeile(std::cin, std::cout, std::cerr, antwort); };
  switch (aufruf->befehl) {
    case zr::Befehl::Hilfe:
      std::cout << zr::kGebrauch;
      return 0;
    case zr::Befehl::StartUrl:
      std::cout << zr::start_url(portal) << '\n';
      return 0;
    case zr::Befehl::OfflineAdresse:
      std::cout << zr::offline_adresse(portal) << '\n';
      return 0;
    case zr::Befehl::Url:
      return jede_zeile(zr::url_getter);
    case zr::Befehl::Ist:
      return jede_zeile([&](std::string_view t) { return zr::ist(t, portal); });
    case zr::Befehl::Entscheide:
      return jede_zeile([&](std::string_view t) { return zr::entscheide(t, portal); });
    case zr::Befehl::FormUrlencoded:
      return jede_zeile(zr::form_urlencoded);
    case zr::Befehl::Dateiname:
      return jede_zeile(zr::dateiname);
    case zr::Befehl::Zielpfad:
      // Capturing by reference is fine because the loop has ended before main returns.
      return jede_zeile([&](std::string_view t) { return zr::zielpfad(t, aufruf->ordner); });
  }
  // No enumerator gets here, as each case returns.
  return 2;
}
