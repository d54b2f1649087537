// Labels that the menu bar shares with the context menu and the window's
// texts, so each names a command alike.
#pragma once

#include <string_view>

namespace zeltir {

inline constexpr std::string_view kSeiteNeuLaden = "Seite neu laden";
inline constexpr std::string_view kOriginalgroesse = "Originalgröße";
inline constexpr std::string_view kZurueck = "Zurück";
inline constexpr std::string_view kVorwaerts = "Vorwärts";
inline constexpr std::string_view kAusschneiden = "Ausschneiden";
inline constexpr std::string_view kKopieren = "Kopieren";
inline constexpr std::string_view kEinfuegen = "Einfügen";
inline constexpr std::string_view kAllesAuswaehlen = "Alles auswählen";

}  // namespace zeltir
