#include "regeln/dateiname.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cassert>
#include <array>
#include <cstdint>
#include <string>

#include "regeln/name_teile.hpp"
#include "url/url.hpp"

namespace regeln {

namespace {

using Text = std::u32string;
using Sicht = std::u32string_view;

constexpr std::size_t kMaxZeichen = 120;
constexpr std::size_t kMaxEndung = 16;
constexpr std::string_view kErsatzname = "Download";

constexpr std::array<std::u16string_view, 22> kGeraetenamen = {
    u"CON",  u"PRN",  u"AUX",  u"NUL",  u"COM1", u"COM2", u"COM3", u"COM4", u"COM5", u"COM6", u"COM7",
    u"COM8", u"COM9", u"LPT1", u"LPT2", u"LPT3", u"LPT4", u"LPT5", u"LPT6", u"LPT7", u"LPT8", u"LPT9"};

constexpr bool ist_trenner(char c) { return c == '/' || c == '\\'; }

constexpr bool ist_steuerzeichen(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

// Bidirectional formatting and zero-width characters: invisible, they can
// make a name read as another ("invoice" U+202E "fdp.exe" shows as
// "invoiceexe.pdf"), so they go with the control characters.
constexpr bool ist_unsichtbar(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF;
}

constexpr bool ist_verboten(char32_t c) {
  return c == U'"' || c == U'*' || c == U':' || c == U'<' || c == U'>' || c == U'?' || c == U'|';
}

// The characters with the Unicode White_Space property.
constexpr bool ist_leerraum(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

constexpr bool ist_leerraum_oder_punkt(char32_t c) { return ist_leerraum(c) || c == U'.'; }

// The code points after the last separator, with control, invisible
// formatting and forbidden characters dropped, in one pass. Bad UTF-8 reads
// as U+FFFD.
Text letztes_stueck(std::string_view vorschlag) {
  const auto trenner = std::find_if(vorschlag.rbegin(), vorschlag.rend(), ist_trenner);
  const std::string_view stueck = vorschlag.substr(static_cast<std::size_t>(vorschlag.rend() - trenner));

  Text ergebnis;
  ergebnis.reserve(stueck.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(stueck.data());
  const auto laenge = static_cast<std::int64_t>(stueck.size());
  for (std::int64_t i = 0; i < laenge;) {
    UChar32 c;
    U8_NEXT_OR_FFFD(bytes, i, laenge, c);
    const auto zeichen = static_cast<char32_t>(c);
    if (!ist_steuerzeichen(zeichen) && !ist_unsichtbar(zeichen) && !ist_verboten(zeichen)) ergebnis.push_back(zeichen);
  }
  return ergebnis;
}

template <class Praedikat>
Sicht trimme(Sicht s, Praedikat weg) {
  while (!s.empty() && weg(s.front())) s.remove_prefix(1);
  while (!s.empty() && weg(s.back())) s.remove_suffix(1);
  return s;
}

bool ist_geraetename(Sicht stamm) {
  // The full upper-case mapping never yields fewer code points than it is
  // given, so a stem longer than the longest device name cannot match.
  if (stamm.size() > 4) return false;
  icu::UnicodeString gross;
  for (const char32_t c : stamm) gross.append(static_cast<UChar32>(c));
  gross.toUpper(icu::Locale::getRoot());
  const std::u16string_view sicht(gross.getBuffer(), static_cast<std::size_t>(gross.length()));
  return std::find(kGeraetenamen.begin(), kGeraetenamen.end(), sicht) != kGeraetenamen.end();
}

}  // namespace

std::string sicherer_dateiname(std::string_view vorschlag) {
  // The last piece, cleaned, trimmed of White_Space and full stops at both
  // ends; nothing left gives "Download".
  const Text stueck = letztes_stueck(vorschlag);
  const Sicht name = trimme(stueck, ist_leerraum_oder_punkt);
  if (name.empty()) return std::string(kErsatzname);

  // Stem and extension; a stem that names a device (CON, COM1, …, in any
  // case) gets "_" in front, so no system reads the file as a device.
  auto [stamm_roh, endung] = detail::stamm_und_endung(name);
  Sicht stamm = trimme(stamm_roh, ist_leerraum);
  Text stamm_text = ist_geraetename(stamm) ? U"_" : U"";

  // The extension keeps at most 16 code points, the stem what is left of 120;
  // a stem cut at the end is trimmed of White_Space again.
  endung = endung.substr(0, kMaxEndung);
  const std::size_t platz = kMaxZeichen - endung.size();
  stamm_text += stamm.substr(0, platz - stamm_text.size());
  stamm = trimme(stamm_text, ist_leerraum);

  // The stem starts with the name's first code point, which is neither
  // White_Space nor a full stop, so no trim empties it.
  assert(!stamm.empty());

  // Stem and extension as UTF-8.
  std::string ergebnis;
  ergebnis.reserve(4 * (stamm.size() + endung.size()));
  for (const char32_t c : stamm) url::append_utf8(ergebnis, c);
  for (const char32_t c : endung) url::append_utf8(ergebnis, c);
  return ergebnis;
}

}  // namespace regeln
