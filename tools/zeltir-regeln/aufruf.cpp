/*
 * Looks the first argument up in a fixed table, then reads the rest in the one way that command
 * permits: a single folder, portal options, or nothing at all. The portal starts out as the
 * built-in one, and each option overwrites one field of it. Unknown commands, odd option counts
 * and bad ports all end in the same empty optional, so the caller cannot tell them apart.
 */
#include "aufruf.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

namespace zeltir_regeln {

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be local to this file and main could not link to it.
const std::string_view kGebrauch = R"(Aufruf: zeltir-regeln BEFEHL [OPTIONEN]

Jede Zeile der Standardeingabe ist genau ein JSON-Zeichenkettenliteral; zu jeder
Zeile wird genau eine Ausgabezeile geschrieben, in derselben Reihenfolge.

  url                        JSON-Objekt mit href, protocol, username, password,
                             host, hostname, port, pathname, search, hash,
                             oder {"failure":true}
  ist [PORTAL]               true, false oder failure
  entscheide [PORTAL]        Intern, Extern, Verweigert oder failure
  start-url [PORTAL]         (ohne Eingabe) die Start-URL des Portals
  offline-adresse [PORTAL]   (ohne Eingabe) die Offline-Adresse des Wächters
  form-urlencoded            die application/x-www-form-urlencoded-Form der Bytes
  dateiname                  JSON-Zeichenkette: der sichere Dateiname
  zielpfad ORDNER            JSON-Zeichenkette: der freie Zielpfad in ORDNER
  --help                     diese Hilfe

PORTAL: --schema S --host H --port P; jede fehlende Angabe kommt vom
eingebauten Portal.

Exit-Status: 0 nach der letzten Zeile; 1, wenn eine Zeile kein
JSON-Zeichenkettenliteral ist (Meldung mit der Zeilennummer auf der
Fehlerausgabe, danach wird nichts mehr gelesen); 2 bei unbekanntem Befehl oder
falschen Optionen. start-url und offline-adresse enden mit einem Abbruch und
der Meldung "Portal-Adresse: …", wenn das Portal keine URL ergibt.
)";

namespace {

struct Eintrag {
  std::string_view name;
  Befehl befehl;
};

// Keep the size in step with the rows: too many fail to compile, too few leave a nameless entry
// that stands for Hilfe.
constexpr std::array<Eintrag, 9> kBefehle = {{
    {"--help", Befehl::Hilfe},
    {"url", Befehl::Url},
    {"ist", Befehl::Ist},
    {"entscheide", Befehl::Entscheide},
    {"start-url", Befehl::StartUrl},
    {"offline-adresse", Befehl::OfflineAdresse},
    {"form-urlencoded", Befehl::FormUrlencoded},
    {"dateiname", Befehl::Dateiname},
    {"zielpfad", Befehl::Zielpfad},
}};

bool nimmt_portal(Befehl b) {
  return b == Befehl::Ist || b == Befehl::Entscheide || b == Befehl::StartUrl || b == Befehl::OfflineAdresse;
}

// The whole text must be one decimal number that fits 16 bits: "65535" passes, "65536" is out of
// range, and "80a" fails because parsing stops before its end. Signs and leading spaces are
// refused too, while "0" is accepted.
std::optional<std::uint16_t> lies_port(std::string_view text) {
  std::uint16_t port = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || fehler != std::errc{} || ende != text.data() + text.size()) return std::nullopt;
  return port;
}

// Applies "--schema S", "--host H" and "--port P" in any order.
bool lies_portal_optionen(std::span<const std::string_view> rest, regeln::Portal& portal) {
  // Walks name and value in pairs, so "--port 80 --host" fails at index 2, with the port already
  // written to the portal. A repeated option overwrites the earlier one, and a value is taken as
  // it stands even if it looks like an option.
  for (std::size_t i = 0; i < rest.size(); i += 2) {
    if (i + 1 >= rest.size()) return false;
    const auto option = rest[i];
    const auto wert = rest[i + 1];
    if (option == "--schema") {
      portal.schema = std::string(wert);
    } else if (option == "--host") {
      portal.host = std::string(wert);
    } else if (option == "--port") {
      const auto port = lies_port(wert);
      if (!port) return false;
      portal.port = *port;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Aufruf> lies_aufruf(std::span<const std::string_view> argumente) {
  if (argumente.empty()) return std::nullopt;
  const auto* eintrag = std::find_if(kBefehle.begin(), kBefehle.end(),
                                     [&](const Eintrag& e) { return e.name == argumente.front(); });
  if (eintrag == kBefehle.end()) return std::nullopt;

  Aufruf aufruf{eintrag->befehl, regeln::Portal::standard(), {}};
  auto rest = argumente.subspan(1);
  if (aufruf.befehl == Befehl::Zielpfad) {
    if (rest.size() != 1) return std::nullopt;
    aufruf.ordner = std::filesystem::path(std::string(rest.front()));
    return aufruf;
  }
  if (nimmt_portal(aufruf.befehl)) {
    if (!lies_portal_optionen(rest, aufruf.portal)) return std::nullopt;
    return aufruf;
  }
  // The remaining commands take no arguments, so even "--help url" is refused.
  if (!rest.empty()) return std::nullopt;
  return aufruf;
}

}  // namespace zeltir_regeln
