// Every promise of sicherer_dateiname, for every input: a non-empty, valid
// UTF-8 name of at most 120 code points, with no separator, control,
// invisible formatting or forbidden character, not starting with White_Space
// or a full stop.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pruefung.hpp"
#include "regeln/dateiname.hpp"

namespace {

bool erlaubt(UChar32 c) {
  const bool steuerzeichen = c <= 0x1F || (c >= 0x7F && c <= 0x9F);
  const bool unsichtbar = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                          (c >= 0x2066 && c <= 0x2069) || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF;
  return !steuerzeichen && !unsichtbar &&
         std::u32string_view(U"/\\\"*:<>?|").find(static_cast<char32_t>(c)) == std::u32string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string name =
      regeln::sicherer_dateiname(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  muss_gelten(!name.empty(), "nicht leer");

  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  const auto laenge = static_cast<std::int32_t>(name.size());
  std::int32_t zeichen = 0;
  for (std::int32_t i = 0; i < laenge; ++zeichen) {
    UChar32 c;
    U8_NEXT(bytes, i, laenge, c);
    muss_gelten(c >= 0, "gueltiges UTF-8");
    muss_gelten(erlaubt(c), "kein Trenner, Steuer-, unsichtbares Format- oder verbotenes Zeichen");
    if (zeichen == 0) muss_gelten(!u_isUWhiteSpace(c) && c != '.', "beginnt nicht mit White_Space oder Punkt");
  }
  muss_gelten(zeichen <= 120, "hoechstens 120 Code Points");
  return 0;
}
