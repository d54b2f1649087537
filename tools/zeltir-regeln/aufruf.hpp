// The command line of zeltir-regeln: which rule to run, for which portal.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "regeln/portal.hpp"

namespace zeltir_regeln {

enum class Befehl { Hilfe, Url, Ist, Entscheide, StartUrl, OfflineAdresse, FormUrlencoded, Dateiname, Zielpfad };

struct Aufruf {
  Befehl befehl = Befehl::Hilfe;
  regeln::Portal portal;          // the built-in portal, with the options applied
  std::filesystem::path ordner;   // zielpfad only
};

// The call named by `argumente` (without the program name), or nothing for an
// unknown call, a missing or bad value, or an option the call does not take.
std::optional<Aufruf> lies_aufruf(std::span<const std::string_view> argumente);

// The usage text, ending in a newline.
extern const std::string_view kGebrauch;

}  // namespace zeltir_regeln
