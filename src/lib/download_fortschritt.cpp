/*
 * Turns byte counts and seconds into the text a running download shows. One unit is picked per
 * text, from the whole where it is known, and serves both amounts and the name at the end. The
 * arithmetic is on integers, and a null unit stands for plain bytes.
 */
#include "lib/download_fortschritt.hpp"

namespace zeltir {
namespace {

struct Einheit {
  std::uint64_t bytes;
  const char* name;
};

constexpr Einheit kEinheiten[] = {
    {1'000'000'000'000, "TB"}, {1'000'000'000, "GB"}, {1'000'000, "MB"}, {1'000, "kB"}};

// The largest unit the amount fills one of; nothing for less than a kB.
const Einheit* einheit_fuer(std::uint64_t bytes) {
  // The first match wins, so the table must stay sorted from the largest unit down.
  for (const Einheit& einheit : kEinheiten) {
    if (bytes >= einheit.bytes) return &einheit;
  }
  return nullptr;
}

// "12,4": tenths of the unit, rounded half up, with a decimal comma.
std::string mit_komma(std::uint64_t bytes, const Einheit& einheit) {
  const std::uint64_t zehntel_einheit = einheit.bytes / 10;
  // 12,350,000 bytes in MB are 123 tenths with 50,000 left over, half a tenth, so 124 and "12,4".
  const std::uint64_t zehntel = bytes / zehntel_einheit + (bytes % zehntel_einheit >= zehntel_einheit / 2 ? 1 : 0);
  return std::to_string(zehntel / 10) + "," + std::to_string(zehntel % 10);
}

std::string in_einheit(std::uint64_t bytes, const Einheit* einheit) {
  return einheit ? mit_komma(bytes, *einheit) : std::to_string(bytes);
}

std::string einheitsname(const Einheit* einheit) { return einheit ? einheit->name : "Bytes"; }

}  // namespace

std::string datenmenge(std::uint64_t erhalten, std::optional<std::uint64_t> gesamt) {
  const Einheit* einheit = einheit_fuer(gesamt.value_or(erhalten));
  std::string text = in_einheit(erhalten, einheit);
  if (gesamt) text += " von " + in_einheit(*gesamt, einheit);
  return text + " " + einheitsname(einheit);
}

std::string restzeit(std::uint64_t sekunden) {
  if (sekunden < 60) return "noch " + std::to_string(sekunden) + " s";
  // From 3570 s on, rounding to minutes would give "noch 60 min", so the hours take over there:
  // 3569 s is 59 min, 3570 s is 1 h.
  if (sekunden < 3600 - 30) return "noch " + std::to_string((sekunden + 30) / 60) + " min";
  return "noch " + std::to_string((sekunden + 1800) / 3600) + " h";
}

std::string download_fortschritt(const shell::DownloadProgress& fortschritt) {
  std::string text = datenmenge(fortschritt.received, fortschritt.expected);
  if (fortschritt.seconds_left) text += " · " + restzeit(*fortschritt.seconds_left);
  return text;
}

}  // namespace zeltir
