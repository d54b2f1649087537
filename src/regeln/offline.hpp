// Where the window goes when the portal does not load: the embedded offline
// page, told in "ziel" to lead back to the start URL, and in "grund" why the
// page did not come when that is more than a missing connection.
#pragma once

#include "regeln/portal.hpp"
#include "url/url.hpp"

namespace regeln {

// Why the portal's page did not come, as far as the offline page tells it apart.
enum class Ausfallgrund {
  Verbindung,  // no connection, or no answer in time
  Zertifikat,  // the server's certificate was not accepted
};

// "hubapp://localhost/offline.html?ziel=" followed by the portal's start URL,
// form-urlencoded (every ':' as %3A, every '/' as %2F); for Zertifikat
// followed by "&grund=zertifikat".
url::Url offline_adresse(const Portal& portal, Ausfallgrund grund = Ausfallgrund::Verbindung);

}  // namespace regeln
