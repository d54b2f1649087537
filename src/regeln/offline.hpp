// Where the window goes when the portal's page does not come or ends: the
// embedded offline page, told in "ziel" where to lead back to, and in "grund"
// why, when that is more than a missing connection.
#pragma once

#include <optional>

#include "regeln/portal.hpp"
#include "url/url.hpp"

namespace regeln {

// Why the portal's page is not shown, as far as the offline page tells it apart.
enum class Ausfallgrund {
  Verbindung,  // no connection, or no answer in time
  Zertifikat,  // the server's certificate was not accepted
  Absturz,     // the page ended unexpectedly (its web process crashed)
  Speicher,    // the page was ended for using too much memory
  Beendet,     // the user ended the page because it did not respond
};

// "hubapp://localhost/offline.html?ziel=" followed by `ziel` (by default the
// portal's start URL), form-urlencoded (every ':' as %3A, every '/' as %2F);
// for every reason but Verbindung followed by "&grund=" and the reason's
// word ("zertifikat", "absturz", "speicher", "beendet").
url::Url offline_adresse(const Portal& portal, Ausfallgrund grund = Ausfallgrund::Verbindung);
url::Url offline_adresse(Ausfallgrund grund, const url::Url& ziel);

// Where the offline page at `adresse` leads back to, when `adresse` is the
// offline page and its "ziel" is an address of the portal; otherwise nothing.
std::optional<url::Url> offline_ziel(const Portal& portal, const url::Url& adresse);

}  // namespace regeln
