// Where the load watchdog sends the window when the portal does not load:
// the embedded offline page, told in "ziel" to lead back to the start URL.
#pragma once

#include "regeln/portal.hpp"
#include "url/url.hpp"

namespace regeln {

// "hubapp://localhost/offline.html?ziel=" followed by the portal's start URL,
// form-urlencoded (every ':' as %3A, every '/' as %2F).
url::Url offline_adresse(const Portal& portal);

}  // namespace regeln
