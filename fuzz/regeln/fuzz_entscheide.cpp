// entscheide never fails on any parsed URL, and for web URLs Intern means
// exactly "the portal's own": the boundary has no other door for http(s).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pruefung.hpp"
#include "regeln/entscheidung.hpp"

namespace {

void pruefe(const url::Url& u, const regeln::Portal& portal) {
  const auto entscheidung = regeln::entscheide(u, portal);
  if (u.scheme() == "http" || u.scheme() == "https") {
    muss_gelten((entscheidung == regeln::Entscheidung::Intern) == portal.ist(u), "Intern <=> ist fuer http(s)");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto u = url::parse_optional(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  if (!u) return 0;

  pruefe(*u, {"https", "portal.zeltir.example", 443});
  pruefe(*u, {"http", "127.0.0.1", 8765});
  // A portal made of the URL's own parts, so the Intern paths are reached too.
  const auto port = u->explicit_port() ? u->explicit_port() : url::Url::default_port(u->scheme());
  pruefe(*u, {std::string(u->scheme()), std::string(u->hostname()), port.value_or(0)});
  return 0;
}
