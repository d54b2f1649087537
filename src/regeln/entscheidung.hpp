// The navigation boundary: what becomes of a URL the web view wants to load,
// open in a new window or download.
#pragma once

#include "regeln/portal.hpp"
#include "url/url.hpp"

namespace regeln {

enum class Entscheidung { Intern, Extern, Verweigert };

Entscheidung entscheide(const url::Url& u, const Portal& portal);

}  // namespace regeln
