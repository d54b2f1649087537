/*
 * Decides each opener start from three fields, which a refused request leaves unchanged.
 */
#include "lib/oeffnerfreigabe.hpp"

namespace zeltir {

void Oeffnerfreigabe::nutzeraktion(Zeitpunkt jetzt) {
  aktion_ = jetzt;
  seite_darf_ = false;
  geoeffnet_ = false;
}

void Oeffnerfreigabe::seite_geladen() { seite_darf_ = !geoeffnet_; }

bool Oeffnerfreigabe::oeffnen(Zeitpunkt jetzt) {
  // An action at 0 s still counts at 9.9 s, but not at 10 s.
  const bool aktion_gilt = aktion_ && jetzt >= *aktion_ && jetzt - *aktion_ < kAktionsfrist;
  if (!aktion_gilt && !seite_darf_) return false;
  geoeffnet_ = true;
  aktion_.reset();
  seite_darf_ = false;
  return true;
}

}  // namespace zeltir
