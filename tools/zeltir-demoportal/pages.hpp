// The pages of the demo portal: one page for each behaviour of the window,
// each saying what should happen, so a newcomer can try every one of them.
#pragma once

#include "server.hpp"

namespace demoportal {

// Puts every page of the demo portal on `server`; the links that must leave
// the portal are made from its port.
void install_demo_pages(Server& server);

// Counts this browser's visits in the cookie "besuche" and shows the count.
Response count_visit(const Request& request);

// A page whose loading never ends: it shows its text, then the server keeps
// the connection open without finishing the answer.
Response endless_page();

}  // namespace demoportal
