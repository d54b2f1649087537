// Compiled once per portal variant by zeltir_portal_standard(); the values
// come from the header that function generates.
#include <string>

#include "portal_standard_werte.hpp"
#include "regeln/portal.hpp"

namespace regeln {

Portal Portal::standard() {
  return Portal{std::string(portal_standard_werte::schema), std::string(portal_standard_werte::host),
                portal_standard_werte::port};
}

}  // namespace regeln
