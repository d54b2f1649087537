// Where the window goes when the portal's page does not come: the embedded
// offline page, told in "ziel" where to lead back to, and in "grund" why,
// when that is more than a missing connection.
#pragma once

#include <optional>

#include "regeln/portal.hpp"
#include "url/url.hpp"

namespace regeln {

// Why the portal's page is not shown, as far as the offline page tells it apart.
enum class Ausfallgrund {
  Verbindung,  // no connection, or no answer in time
  Zertifikat,  // the server's certificate was not accepted
};

// "hubapp://localhost/offline.html?ziel=" followed by the portal's start URL,
// form-urlencoded (every ':' as %3A, every '/' as %2F); for Zertifikat
// followed by "&grund=zertifikat".
url::Url offline_adresse(const Portal& portal, Ausfallgrund grund = Ausfallgrund::Verbindung);

// Where the offline page at `adresse` leads back to, when `adresse` is the
// offline page and its "ziel" is an address of the portal; otherwise nothing.
std::optional<url::Url> offline_ziel(const Portal& portal, const url::Url& adresse);

}  // namespace regeln
