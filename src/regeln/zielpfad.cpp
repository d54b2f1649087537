#include "regeln/zielpfad.hpp"

#include <string>
#include <system_error>

#include "regeln/name_teile.hpp"

namespace regeln {

namespace {

constexpr int kLetzterZaehler = 999;

// Taken when the file system gives metadata, following symbolic links; any
// error (no entry, no permission, a dangling link) counts as free.
bool frei(const std::filesystem::path& pfad) {
  std::error_code fehler;
  (void)std::filesystem::status(pfad, fehler);
  return static_cast<bool>(fehler);
}

std::filesystem::path mit_zaehler(const std::filesystem::path& ordner, std::string_view stamm,
                                  std::string_view endung, int n) {
  std::string name(stamm);
  name += " (" + std::to_string(n) + ")";
  name += endung;
  return ordner / name;
}

}  // namespace

std::filesystem::path freier_zielpfad(const std::filesystem::path& ordner, std::string_view name) {
  auto pfad = ordner / std::string(name);
  if (frei(pfad)) return pfad;

  const auto [stamm, endung] = detail::stamm_und_endung(name);
  for (int n = 1; n <= kLetzterZaehler; ++n) {
    pfad = mit_zaehler(ordner, stamm, endung, n);
    if (frei(pfad)) return pfad;
  }
  return mit_zaehler(ordner, stamm, endung, kLetzterZaehler + 1);
}

}  // namespace regeln
